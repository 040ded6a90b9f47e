#!/usr/bin/env bash
# The Debian packages as a user gets them: builds them from a built tree (cpack), unpacks each
# into a fresh root and runs the unpacked programs there with a script, then has Debian's own
# checkers judge the packages, the menu entries, the AppStream metadata and the manual pages.
# What it leaves behind goes under BUILD/test-output/package/.
#   tests/package/checkPackages.sh BUILD
set -uo pipefail
build=$(cd "${1:?usage: checkPackages.sh BUILD}" && pwd)
out=$build/test-output/package
rm -rf "$out"
mkdir -p "$out"
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

pass() {
    echo "ok: $*"
}

(cd "$build" && cpack -G DEB -B "$out/debs" >"$out/cpack.log" 2>&1) || fail "cpack (see $out/cpack.log)"
quorvane_deb=$(ls "$out"/debs/quorvane_*.deb 2>/dev/null | head -n1)
kivoran_deb=$(ls "$out"/debs/kivoran_*.deb 2>/dev/null | head -n1)
[ -n "$quorvane_deb" ] && [ -n "$kivoran_deb" ] || { fail "no packages built"; exit 1; }

unpack() {
    local root=$out/root-$1
    dpkg-deb -x "$2" "$root" || fail "dpkg-deb -x $2"
    echo "$root"
}
qroot=$(unpack quorvane "$quorvane_deb")
kroot=$(unpack kivoran "$kivoran_deb")

# run_headless NAME PROGRAM SCRIPT-TEXT [SETTING...]: a headless run in its own folder.
run_headless() {
    local name=$1 program=$2 script=$3
    shift 3
    local folder=$out/$name
    mkdir -p "$folder/shots"
    printf '%s\n' "$script" >"$folder/run.script"
    (cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY DOSHOST_SCRIPT=run.script \
        DOSHOST_SHOTS=shots DOSHOST_TIME="2026-01-05 09:00:00" "$@" "$program" \
        >stdout.txt 2>stderr.txt)
    echo $? >"$folder/exit-code"
}

# The survey: the unpacked program finds its question file in the unpacked data folder, so its
# first question looks exactly as the build tree's program (which has the file beside it) shows
# it; with the data folder's file gone it shows the missing-file warning instead.
survey_script=$'key Esc\nkey Enter\nshot first.png\nkey Alt+X\nkey Alt+Y'
run_headless survey-built "$build/quorvane" "$survey_script"
run_headless survey-unpacked "$qroot/usr/bin/quorvane" "$survey_script"
if [ "$(cat "$out/survey-unpacked/exit-code")" = 0 ] &&
    cmp -s "$out/survey-built/shots/first.png" "$out/survey-unpacked/shots/first.png"; then
    pass "the unpacked survey reads its questions from $qroot/usr/share/quorvane"
else
    fail "the unpacked survey does not show the first question as the built one does ($out/survey-*)"
fi
mv "$qroot/usr/share/quorvane/QUORVANE.DAT" "$out/QUORVANE.DAT.aside"
run_headless survey-no-data "$qroot/usr/bin/quorvane" "$survey_script"
mv "$out/QUORVANE.DAT.aside" "$qroot/usr/share/quorvane/QUORVANE.DAT"
if cmp -s "$out/survey-built/shots/first.png" "$out/survey-no-data/shots/first.png"; then
    fail "the survey without its data file shows the same screen: the check above proves nothing"
else
    pass "without the data file the unpacked survey shows something else"
fi

# An install under another prefix finds its question file the same way.
cmake --install "$build" --prefix "$out/prefix" --component quorvane >"$out/install.log" 2>&1 ||
    fail "cmake --install (see $out/install.log)"
run_headless survey-prefix "$out/prefix/bin/quorvane" "$survey_script"
if cmp -s "$out/survey-built/shots/first.png" "$out/survey-prefix/shots/first.png"; then
    pass "the survey installed under $out/prefix reads its questions there"
else
    fail "the survey installed under $out/prefix does not find its questions"
fi

# The prompt builder saves into the folder its drive C is mapped to.
mkdir -p "$out/kivoran-save/dos"
run_headless kivoran-save "$kroot/usr/bin/kivoran" \
    $'key Esc\ntype abc\nkey Alt+S\nkey y\nshot saved.png\nkey Esc\nkey y' \
    DOSHOST_DRIVE_C="$out/kivoran-save/dos"
expected=$'REM   ********* Kivoran *********\r\nPROMPT abc\r'
if [ "$(cat "$out/kivoran-save/exit-code")" = 0 ] &&
    [ "$(cat "$out/kivoran-save/dos/AUTOEXEC.BAT" 2>/dev/null)" = "$expected" ]; then
    pass "the unpacked prompt builder saves AUTOEXEC.BAT on its drive C"
else
    fail "the unpacked prompt builder did not save into drive C ($out/kivoran-save)"
fi

# --help names the manual page, which the package holds.
for program in quorvane kivoran; do
    root=$out/root-$program
    if "$root/usr/bin/$program" --help | grep -q "man $program" &&
        [ -f "$root/usr/share/man/man1/$program.1.gz" ]; then
        pass "$program --help points to its manual page"
    else
        fail "$program --help does not point to a manual page the package holds"
    fi
done

# Debian's checkers.
for program in quorvane kivoran; do
    root=$out/root-$program
    for desktop in "$root"/usr/share/applications/*.desktop; do
        desktop-file-validate "$desktop" >"$out/$program-desktop.txt" 2>&1
        if [ $? -eq 0 ] && [ ! -s "$out/$program-desktop.txt" ]; then
            pass "desktop-file-validate $(basename "$desktop")"
        else
            fail "desktop-file-validate $(basename "$desktop"): $(cat "$out/$program-desktop.txt")"
        fi
    done
    for metainfo in "$root"/usr/share/metainfo/*.metainfo.xml; do
        if appstreamcli validate --no-net "$metainfo" >"$out/$program-appstream.txt" 2>&1; then
            pass "appstreamcli validate $(basename "$metainfo")"
        else
            fail "appstreamcli validate $(basename "$metainfo"): $(cat "$out/$program-appstream.txt")"
        fi
    done
    page=$root/usr/share/man/man1/$program.1.gz
    warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -man -ww -z 2>&1)
    if [ -z "$warnings" ]; then
        pass "groff -man -ww $program.1"
    else
        fail "groff -man -ww $program.1: $warnings"
    fi
    # Every icon size is there, square, at its size.
    for size in 16 32 48 64 128 256; do
        icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$program.png
        dims=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
        [ "$dims" = "${size}x${size}" ] || fail "icon $icon is ${dims:-missing}"
    done
done

# Lintian: errors fail; warnings and the rest are kept in the log.
lintian --info "$quorvane_deb" "$kivoran_deb" >"$out/lintian.txt" 2>&1
if grep -q '^E:' "$out/lintian.txt"; then
    fail "lintian reports errors: $(grep '^E:' "$out/lintian.txt")"
else
    pass "lintian: no errors ($(grep -c '^W:' "$out/lintian.txt") warnings, in $out/lintian.txt)"
fi

ls -l "$out"/debs/*.deb
[ $failures -eq 0 ] && echo "all package checks passed" || echo "$failures package checks failed"
[ $failures -eq 0 ]
