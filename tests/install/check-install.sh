#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks one aspect of what a Linux desktop gets.
#   check-install.sh BUILD_DIR VERSION layout|desktop-entry|metainfo|man-pages
# Exits 77 (reported as skipped) when a tool the check needs is not installed.
set -euo pipefail
build=$1 version=$2 check=$3
skip() { echo "SKIPPED: $1"; exit 77; }
fail() { echo "FAILED: $1"; exit 1; }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

case $check in
layout)
    for f in bin/kestrand bin/kestrand-names share/applications/kestrand.desktop \
             share/metainfo/org.kestrand.Kestrand.metainfo.xml share/man/man1/kestrand.1 \
             share/man/man1/kestrand-names.1 share/icons/hicolor/scalable/apps/kestrand.svg; do
        [ -f "$prefix/$f" ] || fail "$f not installed"
    done
    for size in 16 22 24 32 48 64 128 256; do
        png=$share/icons/hicolor/${size}x${size}/apps/kestrand.png
        [ -f "$png" ] || fail "no ${size}x${size} icon"
        # Width and height of a PNG: the first two 32-bit big-endian fields of its IHDR chunk.
        read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
        [ "$w $h" = "$size $size" ] || fail "${size}x${size} icon is ${w}x${h}"
    done
    [ "$("$prefix/bin/kestrand" --version)" = "kestrand $version" ] || fail "kestrand --version"
    [ "$("$prefix/bin/kestrand-names" --version)" = "kestrand-names $version" ] || fail "kestrand-names --version"
    out=$(printf 'a.JPG\nb.txt\n' | "$prefix/bin/kestrand-names" endings 5 --old JPG --new jpg)
    [ "$out" = $'a.jpg\nb.txt' ] || fail "installed filter gave: $out"
    grep -qx 'Exec=kestrand %F' "$share/applications/kestrand.desktop" || fail "Exec line"
    ;;
desktop-entry)
    command -v desktop-file-validate >/dev/null || skip "desktop-file-validate not found (Debian package desktop-file-utils)"
    desktop-file-validate "$share/applications/kestrand.desktop"
    ;;
metainfo)
    command -v appstreamcli >/dev/null || skip "appstreamcli not found (Debian package appstream)"
    appstreamcli validate --no-net "$share/metainfo/org.kestrand.Kestrand.metainfo.xml"
    ;;
man-pages)
    command -v man >/dev/null || skip "man not found (Debian package man-db)"
    for page in kestrand kestrand-names; do
        # Formatting warnings go to standard error; the page itself must say something.
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page.1: $warnings"
        LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$share/man/man1/$page.1" | grep -q "EXIT STATUS" || fail "$page.1 renders empty"
    done
    ;;
*)
    fail "unknown check $check" ;;
esac
echo "passed: $check"
