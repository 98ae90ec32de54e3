#!/usr/bin/env bash
# check-installed.sh CHECK PREFIX: one check of an installed tree.
#   layout    the programs, the private hook library and its run path, the data
#   desktop   desktop-file-validate on every desktop entry
#   metainfo  appstreamcli validate on the AppStream metainfo, offline
#   manuals   man's own warnings on every installed manual page
#   sources   PREFIX is the packaging/ folder: every desktop entry and manual
#             page there, also of editions not built here
set -euo pipefail
check=$1
prefix=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

layout() {
    [ -x "$prefix/bin/korvane" ] || fail "bin/korvane missing"
    local library
    library=$(readlink -f "$prefix/lib/korvane/libKRVHOOK.so.0") || fail "no libKRVHOOK.so.0"
    [[ "$library" == "$prefix"/lib/korvane/libKRVHOOK.so.0.* ]] || fail "libKRVHOOK.so.0 -> $library"
    [ -e "$prefix/lib/korvane/libKRVHOOK.so" ] || fail "the name the program loads is missing"
    # Nothing in the system's library folder.
    ! compgen -G "$prefix/lib/libKRVHOOK*" >/dev/null || fail "hook library in the public lib/"
    readelf -d "$prefix/bin/korvane" | grep -q 'RUNPATH.*\[\$ORIGIN/\.\./lib/korvane\]' ||
        fail "bin/korvane does not look in ../lib/korvane"
    readelf -d "$prefix/lib/korvane/libKRVHOOK.so.0" | grep -q 'SONAME.*libKRVHOOK\.so\.0' ||
        fail "the hook library has no versioned soname"
    [ -f "$prefix/lib/korvane/libkorvane-alsa.so" ] || fail "the ALSA back end's module is missing"
    ! compgen -G "$prefix/lib/libkorvane-alsa*" >/dev/null || fail "ALSA module in the public lib/"
    [ -f "$prefix/share/korvane/help/index.html" ] || fail "help missing"
    [ -f "$prefix/share/korvane/korvane-autostart.desktop" ] || fail "autostart entry missing"
    [ -f "$prefix/share/man/man1/korvane.1.gz" ] || fail "manual page missing"
    gzip -t "$prefix/share/man/man1/korvane.1.gz" || fail "manual page not gzip"
    [ -f "$prefix/share/doc/korvane/copyright" ] || fail "copyright missing"
    local size kind
    for size in 16 22 24 32 48 64 128 256; do
        kind=$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/korvane.png") ||
            fail "icon $size missing"
        [[ "$kind" == "PNG image data, $size x $size,"* ]] || fail "icon $size is: $kind"
    done
    grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/korvane.svg" || fail "no SVG icon"
    # The free edition comes with its own entries where it was built.
    if [ -e "$prefix/bin/KorvaneFree" ]; then
        [ -f "$prefix/share/applications/KorvaneFree.desktop" ] || fail "KorvaneFree.desktop missing"
        [ -f "$prefix/share/man/man1/KorvaneFree.1.gz" ] || fail "KorvaneFree(1) missing"
        [ -f "$prefix/share/icons/hicolor/48x48/apps/KorvaneFree.png" ] || fail "KorvaneFree icon missing"
        local page
        for page in index.html context-90.html context-100.html context-110.html style.css; do
            [ -f "$prefix/share/KorvaneFree/help/$page" ] || fail "KorvaneFree's help has no $page"
        done
    fi
    echo "layout of $prefix is complete"
}

desktop() {
    local entries=("$prefix"/share/applications/*.desktop "$prefix"/share/korvane/*.desktop)
    [ -e "${entries[0]}" ] || fail "no desktop entries"
    # desktop-file-validate prints hints and warnings too; any output is a finding.
    local findings
    findings=$(desktop-file-validate "${entries[@]}" 2>&1) || fail "$findings"
    [ -z "$findings" ] || fail "$findings"
    echo "valid: ${entries[*]##*/}"
}

metainfo() {
    local files=("$prefix"/share/metainfo/*.metainfo.xml)
    [ -e "${files[0]}" ] || fail "no metainfo"
    appstreamcli validate --no-net --explain "${files[@]}"
}

# Any warning of groff or man is a finding.
check_manual() {
    local findings
    findings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null)
    [ -z "$findings" ] || fail "$1: $findings"
}

manuals() {
    local page found=
    for page in "$prefix"/share/man/man1/*.1.gz; do
        [ -e "$page" ] || continue
        check_manual "$page"
        found=1
    done
    [ -n "$found" ] || fail "no manual pages"
    echo "manual pages read without warnings"
}

sources() {
    local findings page
    findings=$(desktop-file-validate "$prefix"/*.desktop 2>&1) || fail "$findings"
    [ -z "$findings" ] || fail "$findings"
    for page in "$prefix"/*.1; do
        check_manual "$page"
    done
    echo "desktop entries and manual pages of $prefix are clean"
}

case "$check" in
layout | desktop | metainfo | manuals | sources) "$check" ;;
*) fail "unknown check $check" ;;
esac
