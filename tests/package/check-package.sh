#!/bin/sh
# SPDX-License-Identifier: MIT
# The installed tree and the Debian package hold every file in its place, and the programs find
# their glyph pictures there, wherever the tree lies.
#   check-package.sh BUILD_DIR MODE   (MODE: install or deb)
set -eu
build=$1
mode=$2
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

expected='bin/velmar
bin/velmar-signsim
bin/velmarctl
lib/systemd/user/velmar-clock.service
share/applications/velmar.desktop
share/doc/velmar/README.md
share/doc/velmar/copyright
share/icons/hicolor/128x128/apps/velmar.png
share/icons/hicolor/16x16/apps/velmar.png
share/icons/hicolor/24x24/apps/velmar.png
share/icons/hicolor/256x256/apps/velmar.png
share/icons/hicolor/32x32/apps/velmar.png
share/icons/hicolor/48x48/apps/velmar.png
share/icons/hicolor/64x64/apps/velmar.png
share/icons/hicolor/scalable/apps/velmar.svg
share/man/man1/velmarctl.1.gz
share/velmar/Normal.bmp
share/velmar/Wide.bmp'

# The files of a tree under $1, relative to it, one per line and sorted.
files_of() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# The tree under $1 works: the tool previews a message with the pictures from share/velmar.
check_tree() {
    root=$1
    got=$(files_of "$root")
    want=$(printf '%s\n' "$expected" | LC_ALL=C sort)
    [ "$got" = "$want" ] || { printf 'files:\n%s\nexpected:\n%s\n' "$got" "$want" >&2; fail "file list of $root"; }
    printf 'Scroll, \\HELLO\\.\r\n' > "$tmp/hello.msg"
    "$root/bin/velmarctl" preview "$tmp/hello.msg" --gif "$tmp/hello.gif" || fail "velmarctl preview in $root"
    [ -s "$tmp/hello.gif" ] || fail "no GIF written"
    rm -f "$tmp/hello.gif"
    gzip -t "$root/share/man/man1/velmarctl.1.gz" || fail "manual page"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$root/share/applications/velmar.desktop" || fail "desktop entry"
    fi
    grep -q '^ExecStart=velmarctl clock' "$root/lib/systemd/user/velmar-clock.service" || fail "user unit"
}

case $mode in
install)
    cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
    check_tree "$tmp/prefix"
    # Moved elsewhere, the tree still works: nothing in it depends on the prefix it was made for.
    mv "$tmp/prefix" "$tmp/moved"
    "$tmp/moved/bin/velmarctl" preview "$tmp/hello.msg" --gif "$tmp/moved.gif" || fail "moved tree"
    ;;
deb)
    command -v cpack >/dev/null || skip "cpack is not installed"
    command -v dpkg-deb >/dev/null || skip "dpkg-deb is not installed"
    command -v dpkg-shlibdeps >/dev/null || skip "dpkg-shlibdeps (dpkg-dev) is not installed"
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 ||
        { cat "$tmp/cpack.log" >&2; fail "cpack"; }
    deb=$(ls "$tmp"/pkg/velmar_*.deb)
    [ "$(dpkg-deb -f "$deb" Package)" = velmar ] || fail "package name"
    depends=$(dpkg-deb -f "$deb" Depends)
    for d in qt6-qpa-plugins libqt6widgets6 libqt6serialport6 libqt6network6 libc6; do
        echo "$depends" | grep -q "$d" || fail "Depends lacks $d: $depends"
    done
    dpkg-deb -x "$deb" "$tmp/root"
    check_tree "$tmp/root/usr"
    # The packaged window starts (offscreen it waits at its startup tip until stopped).
    status=0
    QT_QPA_PLATFORM=offscreen timeout 3 "$tmp/root/usr/bin/velmar" >/dev/null 2>&1 || status=$?
    [ "$status" = 124 ] || fail "velmar ended with $status instead of running"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "OK: $mode"
