#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# The Debian package and `cmake --install` put a game that starts where the desktop looks for it.
set -euo pipefail

source_dir=${1:?usage: test_package.sh <source dir> <build dir>}
build_dir=${2:?usage: test_package.sh <source dir> <build dir>}
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in cpack dpkg-deb dpkg-shlibdeps apt-get desktop-file-validate appstreamcli file lintian \
    Xvfb xdotool; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing; run scripts/install-deps" >&2
        exit 1
    }
done
[[ -f $build_dir/CPackConfig.cmake ]] || {
    echo "FAIL: $build_dir has no CPackConfig.cmake; is cmake/Install.cmake included?" >&2
    exit 1
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorbik-package.XXXXXX")
game=
xvfb=
cleanup() {
    local process
    for process in "$game" "$xvfb"; do
        if [[ -n $process ]] && kill -0 "$process" 2>/dev/null; then
            kill "$process" 2>/dev/null || true
            wait "$process" 2>/dev/null || true
        fi
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

version=$(sed -n 's/.*kProductVersion = "\(.*\)";.*/\1/p' "$source_dir/resources/version.h.in")
arch=$(dpkg --print-architecture)

# Built into the scratch folder so the build tree keeps no package state of ours.
if ! timeout 600 cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" \
    >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack did not build the package" >&2
    exit 1
fi
deb=$scratch/out/zorbik_${version}_$arch.deb
[[ -f $deb ]] || {
    echo "FAIL: no $(basename "$deb"); cpack made: $(ls "$scratch/out")" >&2
    exit 1
}

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == zorbik ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Section) == games ]] || fail "Section is '$(field Section)'"
[[ $(field Recommends) == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland: $(field Recommends)"
[[ $(field Maintainer) == 'Quillon <zorbik@zorbik.example.com>' ]] || fail "Maintainer is '$(field Maintainer)'"
depends=$(field Depends)
# Computed by dpkg-shlibdeps: the Qt libraries with their versions, and the C library.
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -qE "(^|, )$library \(>= [^)]+\)" <<<"$depends" ||
        fail "Depends lacks a versioned $library: $depends"
done

# apt must accept the package here, and resolve all of Depends from the archive on a machine
# with nothing installed (an empty dpkg status), when the archive lists are present.
apt_options=(-s -q --no-install-recommends -o Debug::NoLocking=1)
if ! log=$(apt-get install "${apt_options[@]}" "$deb" 2>&1); then
    fail "apt-get would not install the package here: $log"
fi
if [[ $(apt-cache policy libqt6widgets6 2>/dev/null) == *'Candidate: '[0-9]* ]]; then
    : >"$scratch/empty-status"
    if ! log=$(apt-get install "${apt_options[@]}" -o Dir::State::status="$scratch/empty-status" \
        "$deb" 2>&1); then
        fail "apt-get would not install the package on a clean machine: $log"
    elif ! grep -q '^Inst libqt6widgets6 ' <<<"$log"; then
        fail "a clean install would not bring libqt6widgets6: $log"
    fi
else
    echo "note: no apt lists (apt-get update not run); clean-machine resolution not checked"
fi

# The same layout from the package (prefix /usr) and from cmake --install into any prefix.
root=$scratch/root
dpkg-deb -x "$deb" "$root"
timeout 120 cmake --install "$build_dir" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1 ||
    fail "cmake --install into a fresh prefix failed: $(cat "$scratch/install.log")"
check_layout() {
    local prefix=$1 bindir=$2
    [[ -x $prefix/$bindir/zorbik ]] || fail "no executable $prefix/$bindir/zorbik"
    [[ ! -e $prefix/$([[ $bindir == bin ]] && echo games || echo bin)/zorbik ]] ||
        fail "zorbik installed twice under $prefix"
    gzip -t "$prefix/share/man/man6/zorbik.6.gz" 2>/dev/null ||
        fail "no manual page $prefix/share/man/man6/zorbik.6.gz"
    for doc in copyright changelog.gz; do
        [[ -f $prefix/share/doc/zorbik/$doc ]] || fail "no $prefix/share/doc/zorbik/$doc"
    done
    desktop-file-validate "$prefix/share/applications/zorbik.desktop" ||
        fail "$prefix/share/applications/zorbik.desktop missing or invalid"
    [[ -f $prefix/share/metainfo/com.example.zorbik.metainfo.xml ]] ||
        fail "no $prefix/share/metainfo/com.example.zorbik.metainfo.xml"
    local size icon
    for size in 16 22 24 32 48 64 128 256; do
        icon=$prefix/share/icons/hicolor/${size}x$size/apps/zorbik.png
        file -b "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size," ||
            fail "$icon is not a ${size}x$size PNG"
    done
    icon=$prefix/share/icons/hicolor/scalable/apps/zorbik.svg
    file -b "$icon" 2>/dev/null | grep -q "SVG Scalable Vector Graphics image" ||
        fail "$icon is not an SVG picture"
}
# Debian keeps games in /usr/games; any other prefix keeps bin/.
check_layout "$root/usr" games
check_layout "$scratch/prefix" bin
# Finds the desktop file the metainfo launches and checks the pair as a software centre would.
appstreamcli validate-tree --no-net --strict "$root" >"$scratch/tree.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$scratch/tree.log")"
unexpected=$(cd "$root" && find . -type f ! -path './usr/games/zorbik' \
    ! -path './usr/share/man/man6/zorbik.6.gz' ! -path './usr/share/doc/zorbik/copyright' \
    ! -path './usr/share/doc/zorbik/changelog.gz' \
    ! -path './usr/share/applications/zorbik.desktop' \
    ! -path './usr/share/metainfo/com.example.zorbik.metainfo.xml' \
    ! -path './usr/share/icons/hicolor/*/apps/zorbik.png' \
    ! -path './usr/share/icons/hicolor/scalable/apps/zorbik.svg')
[[ -z $unexpected ]] || fail "the package carries stray files: $unexpected"

# Debian's own check of the package, pedantic: no error and no warning (notes are fine). It
# says on stderr that it runs as root, which is not about the package.
if ! lintian --pedantic --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
    grep -E '^[EW]: ' "$scratch/lintian.log" >/dev/null; then
    fail "lintian: $(cat "$scratch/lintian.log")"
fi

# The installed game answers its command line without a window, and without a display.
version_line=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/games/zorbik" --version 2>&1) ||
    fail "zorbik --version exited with $?: $version_line"
[[ $version_line == "Zorbik $version" ]] || fail "zorbik --version says '$version_line'"

# Started the way the menu entry starts it (Exec=zorbik from PATH), it must come up and stay up:
# its window shows on a display of its own, and it still runs then.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
deadline=$((SECONDS + 30))
while [[ ! -s $scratch/display ]] && kill -0 "$xvfb" 2>/dev/null && ((SECONDS < deadline)); do
    sleep 0.05
done
display=:$(head -n 1 "$scratch/display" 2>/dev/null)
[[ $display == :[0-9]* ]] || {
    echo "FAIL: Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2
    exit 1
}
# The number comes once Xvfb listens; the game starts only once the display answers too.
deadline=$((SECONDS + 30))
until DISPLAY=$display xdpyinfo >/dev/null 2>&1; do
    kill -0 "$xvfb" 2>/dev/null && ((SECONDS < deadline)) || {
        echo "FAIL: Xvfb on $display does not answer: $(cat "$scratch/xvfb.log")" >&2
        exit 1
    }
    sleep 0.1
done
mkdir -p "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
(
    cd "$scratch/home"
    exec env -u WAYLAND_DISPLAY DISPLAY="$display" PATH="$root/usr/games:$PATH" \
        HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
        XDG_DATA_HOME="$scratch/home/.local/share" XDG_RUNTIME_DIR="$scratch/runtime" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" QT_QPA_PLATFORM=xcb zorbik
) >"$scratch/game.log" 2>&1 &
game=$!
window=
deadline=$((SECONDS + 60))
while [[ -z $window ]] && kill -0 "$game" 2>/dev/null && ((SECONDS < deadline)); do
    window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$game" 2>/dev/null) || sleep 0.1
done
if [[ -n $window ]] && kill -0 "$game" 2>/dev/null; then
    kill "$game"
    wait "$game" 2>/dev/null || true
elif kill -0 "$game" 2>/dev/null; then
    fail "the installed zorbik showed no window within 60 s: $(cat "$scratch/game.log")"
else
    wait "$game" && status=0 || status=$?
    kill -0 "$xvfb" 2>/dev/null && server="still running" || server="gone: $(cat "$scratch/xvfb.log")"
    fail "the installed zorbik exited before its window showed (status $status; Xvfb on" \
        "$display $server): $(cat "$scratch/game.log")"
fi

[[ $failures -eq 0 ]] || exit 1
echo "$(basename "$deb") builds, resolves and installs; Depends: $depends"
