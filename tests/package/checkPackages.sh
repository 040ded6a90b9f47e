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

# The command line a Linux user tries first: --help (and -h, the same) names every switch, the
# host's --desktop among them, and the manual page, which the package holds; --version prints
# the package's version and ends with 0.
for program in quorvane kivoran; do
    root=$out/root-$program
    deb=$(ls "$out"/debs/${program}_*.deb)
    version=$(dpkg-deb -f "$deb" Version)
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --help)
    short=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" -h)
    missing=""
    for switch in /NOMOUSE /V /VER "/?,H" --help -h --version --desktop; do
        grep -qF -e "$switch " -e "$switch," <<<"$help" || missing="$missing $switch"
    done
    if [ -z "$missing" ] && [ "$help" = "$short" ] && grep -q "man $program\$" <<<"$help" &&
        [ -f "$root/usr/share/man/man1/$program.1.gz" ]; then
        pass "$program --help and -h name every switch and the manual page"
    else
        fail "$program --help: missing${missing:- nothing}, -h the same: $([ "$help" = "$short" ] && echo yes || echo no)"
    fi
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --version)
    code=$?
    if [ "$said" = "$program $version" ] && [ $code -eq 0 ]; then
        pass "$program --version says $said"
    else
        fail "$program --version says '$said' (exit code $code), the package is $version"
    fi
done

# The places the survey names for its question file are the package's: the manual page's path is
# a file of the package, and the unpacked program names the same file under the folder it was
# unpacked into, where it lies.
page_data=$(zcat "$qroot/usr/share/man/man1/quorvane.1.gz" | grep -o '/[^ ]*/QUORVANE\.DAT' | sort -u)
packaged=$(dpkg-deb -c "$quorvane_deb" | awk '{print $NF}' | sed -n 's|^\./\(.*QUORVANE\.DAT\)$|/\1|p')
help_data=$(env -u DISPLAY "$qroot/usr/bin/quorvane" --help | sed -n 's|^  \(/.*QUORVANE\.DAT\)$|\1|p')
if [ -n "$packaged" ] && grep -qxF "$packaged" <<<"$page_data" &&
    grep -qxF "$qroot$packaged" <<<"$help_data" && [ -f "$qroot$packaged" ] &&
    ! grep -q local <<<"$page_data"; then
    pass "the manual page and the program name the packaged $packaged"
else
    fail "question file: packaged '$packaged', the manual page names '$page_data', --help names '$help_data'"
fi

# One version throughout: the changelog's newest entry and the AppStream release are the
# package's version; no address on a domain that does not exist; the menu entry starts a desktop
# start and names the window's class (the window tests check that the window has it).
for program in quorvane kivoran; do
    root=$out/root-$program
    deb=$(ls "$out"/debs/${program}_*.deb)
    version=$(dpkg-deb -f "$deb" Version)
    logged=$(zcat "$root/usr/share/doc/$program/changelog.gz" | head -n1 | sed -n 's/^[^ ]* (\([^)]*\)).*/\1/p')
    released=$(grep -o '<release version="[^"]*"' "$root"/usr/share/metainfo/*.metainfo.xml | head -n1 | cut -d'"' -f2)
    [ "$logged" = "$version" ] && [ "$released" = "$version" ] &&
        pass "$program $version: changelog and AppStream release agree" ||
        fail "$program $version: changelog says '$logged', AppStream '$released'"
    addresses=$( (dpkg-deb -f "$deb"; cat "$root"/usr/share/metainfo/* "$root"/usr/share/applications/*) |
        grep -o 'https\?://[^ "<]*\.example[^ "<]*' )
    [ -z "$addresses" ] && pass "$program names no address on a made-up domain" ||
        fail "$program names addresses that never answer: $addresses"
    entry=$(ls "$root"/usr/share/applications/*.desktop)
    if grep -qx "Exec=$program --desktop" "$entry" && grep -qx "StartupWMClass=$program" "$entry"; then
        pass "$(basename "$entry") starts $program --desktop, window class $program"
    else
        fail "$(basename "$entry"): $(grep -e ^Exec= -e ^StartupWMClass= "$entry" | tr '\n' ' ')"
    fi
done
[ "$(dpkg-deb -f "$quorvane_deb" Section)" = education ] || fail "quorvane is not in section education"
for tool in mtools dosfstools; do
    grep -qw "$tool" <<<"$(dpkg-deb -f "$kivoran_deb" Depends)" &&
        pass "kivoran depends on $tool, which its disk-image drives use" ||
        fail "kivoran does not declare $tool"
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

# Lintian, with its information tags shown: errors fail, and so does any hardening tag (a binary
# built without Debian's hardening flags); warnings and the rest are kept in the log.
lintian --display-info "$quorvane_deb" "$kivoran_deb" >"$out/lintian.txt" 2>&1
if grep -q '^E:' "$out/lintian.txt"; then
    fail "lintian reports errors: $(grep '^E:' "$out/lintian.txt")"
else
    pass "lintian: no errors ($(grep -c '^W:' "$out/lintian.txt") warnings, in $out/lintian.txt)"
fi
if grep -q '^[EWIP]: .* hardening-' "$out/lintian.txt"; then
    fail "lintian finds binaries without hardening: $(grep '^[EWIP]: .* hardening-' "$out/lintian.txt")"
else
    pass "lintian: no hardening tag"
fi

ls -l "$out"/debs/*.deb
[ $failures -eq 0 ] && echo "all package checks passed" || echo "$failures package checks failed"
[ $failures -eq 0 ]
