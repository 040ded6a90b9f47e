#!/usr/bin/env bash
# The browser tests: each program's page in headless Chromium and Firefox ESR against the native
# headless build.
#   tests/web/run.sh [NATIVE_BUILD [SITE]]   (defaults: build and build-web/site of the tree)
# The test modules run side by side, each with a browser of its own; what each said is kept in
# NATIVE_BUILD/test-output/web/<module>.log, and printed here.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
export WEB_TEST_BUILD=$(realpath "${1:-$root/build}")
export WEB_TEST_SITE=$(realpath -m "${2:-$root/build-web/site}")

# Debian's python3 has Debian's websocket module; another python3 first on PATH may not.
python=
for candidate in /usr/bin/python3 $(command -v python3 || true); do
    if "$candidate" -c 'import websocket' 2>/dev/null; then python=$candidate; break; fi
done
if [ -z "$python" ]; then
    echo "no python3 with the websocket module: install python3-websocket" >&2
    exit 1
fi

export PYTHONDONTWRITEBYTECODE=1
logs="$WEB_TEST_BUILD/test-output/web"
mkdir -p "$logs"
modules=(test_pixels test_input test_blink test_exit test_shared_drive test_screens test_touch test_failures test_firefox test_access)
pids=()
for m in "${modules[@]}"; do
    (cd "$here" && exec "$python" -m unittest -v "$m") > "$logs/$m.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!modules[@]}"; do
    if wait "${pids[$i]}"; then result=passed; else result=FAILED; status=1; fi
    echo "-- ${modules[$i]}: $result"
    cat "$logs/${modules[$i]}.log"
done
exit $status
