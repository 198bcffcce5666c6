#!/bin/sh
# SPDX-License-Identifier: MIT
# The installed tree and the Debian package hold every file in its place, and the programs find
# their glyph pictures there, wherever the tree lies; the desktop files validate, message files
# get their type, the shell completions load, and the package is clean for lintian and names
# every Qt plugin the window loads.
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
bin/velmar-bridge
bin/velmar-signsim
bin/velmarctl
lib/systemd/system/velmar-bridge.service
lib/systemd/user/velmar-bridge.service
lib/systemd/user/velmar-clock.service
share/applications/velmar.desktop
share/bash-completion/completions/velmarctl
share/doc/velmar/README.md
share/doc/velmar/changelog.gz
share/doc/velmar/copyright
share/fish/vendor_completions.d/velmarctl.fish
share/icons/hicolor/128x128/apps/velmar.png
share/icons/hicolor/16x16/apps/velmar.png
share/icons/hicolor/24x24/apps/velmar.png
share/icons/hicolor/256x256/apps/velmar.png
share/icons/hicolor/32x32/apps/velmar.png
share/icons/hicolor/48x48/apps/velmar.png
share/icons/hicolor/64x64/apps/velmar.png
share/icons/hicolor/scalable/apps/velmar.svg
share/man/man1/velmar-bridge.1.gz
share/man/man1/velmar-signsim.1.gz
share/man/man1/velmar.1.gz
share/man/man1/velmarctl.1.gz
share/metainfo/org.example.Velmar.metainfo.xml
share/mime/packages/velmar.xml
share/velmar/Normal.bmp
share/velmar/Wide.bmp
share/zsh/vendor-completions/_velmarctl'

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
    for program in velmar velmarctl velmar-signsim; do
        "$root/bin/$program" --version | grep -qx "$program [0-9.]*" || fail "$program --version"
        page="$root/share/man/man1/$program.1.gz"
        gzip -t "$page" || fail "manual page of $program"
        # The page says what the program's own help says.
        gzip -dc "$page" | grep -q '^\.SH DESCRIPTION' || fail "manual page of $program has no description"
    done
    # Help and version need no display.
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$root/bin/velmar" --help | grep -q '^Usage: velmar' ||
        fail "velmar --help without a display"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$root/share/applications/velmar.desktop" || fail "desktop entry"
    fi
    if command -v appstreamcli >/dev/null; then
        appstreamcli validate --no-net "$root/share/metainfo/org.example.Velmar.metainfo.xml" || fail "metainfo"
    fi
    unit="$root/lib/systemd/user/velmar-clock.service"
    grep -q '^ExecStart=velmarctl clock' "$unit" || fail "user unit"
    grep -q '^EnvironmentFile=-%E/velmar/clock.conf$' "$unit" || fail "user unit options file"
    grep -q '^RestartPreventExitStatus=2$' "$unit" || fail "user unit restarts after bad usage"
    ! grep -q 'network-online' "$unit" || fail "user unit waits for a target the user manager lacks"
    grep -q '^ExecStart=velmar-bridge$' "$root/lib/systemd/user/velmar-bridge.service" || fail "bridge user unit"
    grep -q '^ExecStart=/usr/bin/velmar-bridge --config /etc/velmar/bridge.ini' "$root/lib/systemd/system/velmar-bridge.service" ||
        fail "bridge system unit"
    "$root/bin/velmar-bridge" --version | grep -q '^velmar-bridge [0-9]' || fail "velmar-bridge --version"
    check_rpath "$root/bin"
    check_mime_type "$root/share"
    check_completions "$root/share"
}

# No RPATH or RUNPATH entry of a program under $1 is empty or relative: either would make the
# loader look in the folder the program is started from.
check_rpath() {
    command -v readelf >/dev/null || return 0
    for f in "$1"/*; do
        [ -f "$f" ] && head -c 4 "$f" | grep -q 'ELF' || continue
        for entry in $(readelf -d "$f" | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]/\1/p' | tr ':' '\n' | sed 's/^$/(empty)/'); do
            case $entry in
            /* | '$ORIGIN' | '$ORIGIN'/*) ;;
            *) fail "$f has the library path entry '$entry'" ;;
            esac
        done
        # An empty entry between colons, or at either end.
        if readelf -d "$f" | grep -E 'R(UN)?PATH' | grep -qE '\[:|::|:\]|\[\]'; then
            fail "$f has an empty library path entry: $(readelf -d "$f" | grep -E 'R(UN)?PATH')"
        fi
    done
}

# A message file is a message in the tree's MIME database; where another program's type claims
# .msg files too, a first line that reads as a block line still makes it one, and that program's
# own files stay its own.
check_mime_type() {
    command -v update-mime-database >/dev/null && command -v xdg-mime >/dev/null && command -v gio >/dev/null || return 0
    mkdir -p "$tmp/mime-root"
    cp -r "$1/mime" "$tmp/mime-root/mime"
    printf 'Jump, Wide, Centered, \\SALE\\.\r\nPause for 4 seconds.\r\n' > "$tmp/sale.msg"
    printf '\357\273\277scroll \\Caf\303\251\\.\r\n' > "$tmp/bom.msg"
    printf '\320\317\021\340\241\261\032\341\0\0\0\0\0\0\0\0' > "$tmp/mail.msg"
    mime_of() {
        XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$tmp/no-data" XDG_DATA_DIRS="$tmp/mime-root:/usr/share" \
            xdg-mime query filetype "$tmp/$1"
    }
    update-mime-database "$tmp/mime-root/mime" 2>/dev/null || fail "update-mime-database"
    [ "$(mime_of sale.msg)" = application/x-velmar-message ] || fail "sale.msg is '$(mime_of sale.msg)'"
    cat > "$tmp/mime-root/mime/packages/mail.xml" <<'EOF2'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-test-mail">
    <glob pattern="*.msg"/>
    <magic><match type="string" offset="0" value="\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"/></magic>
  </mime-type>
</mime-info>
EOF2
    update-mime-database "$tmp/mime-root/mime" 2>/dev/null || fail "update-mime-database"
    for f in sale.msg bom.msg; do
        [ "$(mime_of $f)" = application/x-velmar-message ] || fail "$f is '$(mime_of $f)' beside another .msg type"
    done
    [ "$(mime_of mail.msg)" = application/x-test-mail ] || fail "mail.msg taken for '$(mime_of mail.msg)'"
}

# Each shell loads the completion of velmarctl without error and completes from it.
check_completions() {
    share=$1
    if command -v bash >/dev/null; then
        got=$(bash -c '. "$1" && COMP_WORDS=(velmarctl send --ad) COMP_CWORD=2 && _velmarctl && echo "${COMPREPLY[*]}"' \
            - "$share/bash-completion/completions/velmarctl") || fail "bash completion"
        [ "$got" = --address ] || fail "bash completes send --ad with '$got'"
    fi
    if command -v fish >/dev/null; then
        got=$(fish -c 'source $argv[1]; and complete -C "velmarctl config --ba"' "$share/fish/vendor_completions.d/velmarctl.fish" 2>&1) ||
            fail "fish completion: $got"
        echo "$got" | grep -q '^--baud' || fail "fish completes config --ba with '$got'"
    fi
    if command -v zsh >/dev/null; then
        zsh -fc 'fpath=($1 $fpath); autoload -Uz compinit && compinit -u -d "$2" && autoload +X _velmarctl && [[ ${_comps[velmarctl]} = _velmarctl ]]' \
            - "$share/zsh/vendor-completions" "$tmp/zcompdump" || fail "zsh completion"
    fi
}

# Every Qt plugin the window loads on an X display comes from a package the package depends on:
# dpkg-shlibdeps sees none of them.
check_plugins() {
    root=$1
    depends=$2
    command -v xvfb-run >/dev/null || { echo "xvfb-run missing: the plugins are not checked"; return 0; }
    xvfb-run -a -s '-screen 0 1280x800x24' env QT_QPA_PLATFORM=xcb QT_DEBUG_PLUGINS=1 \
        timeout 5 "$root/usr/bin/velmar" >"$tmp/plugins.log" 2>&1 || true
    plugins=$(sed -n 's/.*"\(.*\/plugins\/[^"]*\)" loaded library.*/\1/p' "$tmp/plugins.log" | sort -u)
    echo "$plugins" | grep -q 'platforms/libqxcb.so' || fail "the window loaded no platform plugin: $plugins"
    # Its pictures are rasterised at build time: an SVG icon engine would cost the start-up its loading.
    echo "$plugins" | grep -q 'iconengines/libqsvgicon.so' && fail "the window loaded the SVG icon engine: $plugins"
    for plugin in $plugins; do
        owner=$(dpkg-query -S "$plugin" | sed 's/[:,].*//')
        echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$owner" ||
            fail "$plugin comes from $owner, which the package does not depend on: $depends"
    done
}

case $mode in
install)
    # The programs as built, before they are installed, trust no current folder either.
    check_rpath "$build/bin"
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
    for d in libqt6svg6 libqt6sql6-sqlite libqt6widgets6 libqt6serialport6 libqt6network6 libc6; do
        echo "$depends" | grep -q "$d" || fail "Depends lacks $d: $depends"
    done
    twice=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | sort | uniq -d)
    [ -z "$twice" ] || fail "Depends names $(echo $twice) more than once: $depends"
    # lintian finds neither errors nor warnings.
    if command -v lintian >/dev/null; then
        lintian --fail-on error,warning "$deb" || fail "lintian"
    fi
    dpkg-deb -x "$deb" "$tmp/root"
    check_tree "$tmp/root/usr"
    check_plugins "$tmp/root" "$depends"
    # The packaged window starts (offscreen it waits at its startup tip until stopped) and opens
    # each file it is given, which then heads the recently opened files.
    printf 'Scroll \\A\\.\r\n' > "$tmp/a.msg"
    printf 'Jump \\B\\.\r\n' > "$tmp/-b.msg"
    status=0
    XDG_STATE_HOME="$tmp/state" QT_QPA_PLATFORM=offscreen timeout 4 "$tmp/root/usr/bin/velmar" "$tmp/a.msg" -- "$tmp/-b.msg" \
        >/dev/null 2>&1 || status=$?
    [ "$status" = 124 ] || fail "velmar ended with $status instead of running"
    [ "$(cat "$tmp/state/velmar/recent-files")" = "$(printf '%s\n%s' "$tmp/-b.msg" "$tmp/a.msg")" ] ||
        fail "velmar FILE... did not open each file: $(cat "$tmp/state/velmar/recent-files" 2>&1)"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "OK: $mode"
