#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# The menu entry and the AppStream metainfo pass their validators and agree with the program.
set -euo pipefail

source_dir=${1:?usage: test_desktop_files.sh <source dir> <build dir>}
resources=$source_dir/resources
desktop=$resources/zorbik.desktop
metainfo=$resources/com.example.zorbik.metainfo.xml
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in desktop-file-validate appstreamcli file; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing; run scripts/install-deps" >&2
        exit 1
    }
done

# desktop-file-validate exits 0 on warnings; a warning is still a broken entry somewhere.
if ! report=$(desktop-file-validate "$desktop" 2>&1) || grep -qiE 'error|warning' <<<"$report"; then
    fail "desktop-file-validate: $report"
fi
# --strict: a missing content rating or screenshot is only an "info" otherwise.
if ! report=$(appstreamcli validate --no-net --strict --explain "$metainfo" 2>&1); then
    fail "appstreamcli validate: $report"
fi

key() { sed -n "s/^$1=//p" "$desktop"; }
[[ $(key Name) == Zorbik ]] || fail "desktop Name is '$(key Name)'"
[[ $(key Exec) == zorbik ]] || fail "desktop Exec is '$(key Exec)'"
[[ $(key Icon) == zorbik ]] || fail "desktop Icon is '$(key Icon)'"
[[ $(key Categories) == 'Game;Simulation;' ]] || fail "desktop Categories is '$(key Categories)'"
[[ -n $(key Comment) && -n $(key 'Comment\[ru\]') ]] || fail "desktop entry lacks Comment or Comment[ru]"

# The window must name the same desktop file, or the desktop cannot match it to its entry.
grep -q 'setDesktopFileName(QStringLiteral("zorbik"))' "$source_dir/src/startup/Project1.cpp" ||
    fail "src/startup/Project1.cpp does not set the desktop file name to zorbik"
grep -q '<launchable type="desktop-id">zorbik.desktop</launchable>' "$metainfo" ||
    fail "metainfo does not launch zorbik.desktop"
grep -q '<id>com.example.zorbik</id>' "$metainfo" || fail "metainfo id differs from its file name"
for tag in '<content_rating type="oars-1.1">' '<project_license>GPL-3.0-or-later</project_license>' \
    '<metadata_license>CC0-1.0</metadata_license>'; do
    grep -qF "$tag" "$metainfo" || fail "metainfo lacks $tag"
done

# One version everywhere: the build, the version block and the release the metainfo announces.
header_version=$(sed -n 's/.*kProductVersion = "\(.*\)";.*/\1/p' "$resources/version.h.in")
cmake_version=$(sed -n 's/^project(Zorbik VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
release_version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -1)
[[ -n $header_version && $header_version == "$cmake_version" && $header_version == "$release_version" ]] ||
    fail "versions differ: version.h.in '$header_version', CMake '$cmake_version', metainfo '$release_version'"
for field in CompanyName ProductName FileVersion ProductVersion Comments; do
    value=$(sed -n "s/.*k$field = \"\(.*\)\";.*/\1/p" "$resources/version.h.in")
    grep -qF "<value key=\"Quillon::$field\">$value</value>" "$metainfo" ||
        fail "metainfo does not carry $field '$value' of the version block"
done

# The project has no web site yet: the metainfo and the packaging name no address (no homepage,
# no screenshot to fetch), and the maintainer's mail domain is one that cannot exist (.invalid).
# The about box keeps its own text.
addresses=$(grep -ohE '[a-z]+://[^ <"]*|[a-z0-9.-]+\.example\.(com|org|net)\b' "$metainfo" \
    "$source_dir/cmake/Install.cmake" "$source_dir"/debian/control "$source_dir"/debian/changelog \
    "$source_dir"/debian/upstream/metadata | sort -u || true)
[[ -z $addresses ]] || fail "the metadata names addresses that do not exist: $(echo $addresses)"
! grep -E '^(Source|Upstream-Contact):' "$source_dir/debian/copyright" ||
    fail "debian/copyright names a source or contact address (above)"
mails=$(grep -ohE '<[^<>@ ]+@[^<> ]+>' "$source_dir"/debian/control "$source_dir"/debian/changelog |
    sort -u)
[[ $mails == '<zorbik@zorbik.invalid>' ]] || fail "the packaging names mail addresses: $(echo $mails)"

# Every hicolor size the install rules name exists and really is that size.
for size in 16 22 24 32 48 64 128 256; do
    icon=$resources/icons/zorbik-$size.png
    if [[ ! -f $icon ]]; then
        fail "missing $icon"
    elif ! file -b "$icon" | grep -q "PNG image data, $size x $size,"; then
        fail "$icon is not a ${size}x$size PNG: $(file -b "$icon")"
    fi
done

svg=$resources/icons/zorbik.svg
file -b "$svg" 2>/dev/null | grep -q "SVG Scalable Vector Graphics image" || fail "$svg is not an SVG picture"

[[ $failures -eq 0 ]] || exit 1
echo "desktop entry and metainfo valid and consistent"
