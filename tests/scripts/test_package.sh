#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# The Debian package builds from debian/ as a build daemon builds it, twice at two paths and
# under two umasks to the same bytes, source and binaries; the upstream tarball holds what git
# tracks and nothing else; lintian finds nothing to say, the binary has Debian's hardening,
# autopkgtest passes the installed package, and every source file carries its licence line.
#
# Cost: two builds of the game at once, two jobs each (about 3 minutes on this project's
# machines, and a minute for the rest), so ctest gives the test four processors. ZORBIK_PACKAGE_JOBS changes the jobs.
set -euo pipefail

source_dir=${1:?usage: test_package.sh <source dir> <build dir>}
build_dir=${2:?usage: test_package.sh <source dir> <build dir>}
source_dir=$(cd "$source_dir" && pwd)
jobs=${ZORBIK_PACKAGE_JOBS:-2}
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in dpkg-buildpackage dpkg-checkbuilddeps dh dpkg-deb dpkg-source apt-get lintian \
    hardening-check readelf xvfb-run xauth xwininfo desktop-file-validate appstreamcli file git \
    autopkgtest unshare; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing; run scripts/install-deps" >&2
        exit 1
    }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorbik-package.XXXXXX")
builds=()
cleanup() {
    local build
    for build in "${builds[@]}"; do
        kill -- "-$build" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# Every source file names its licence and its copyright in its first lines: GPL-3.0-or-later,
# but the AppStream data, which is CC0-1.0 as debian/copyright says. Pictures, test data and
# prose are data; the changelog, the copyright file, the source format and the translations
# (which lupdate writes anew, comments gone) take no comments.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    unlicensed=()
    while IFS= read -r -d '' file; do
        case $file in
        *.png | *.bmp | *.ico | *.svg | *.reg | *.md | COPYING | tests/data/* | \
            debian/changelog | debian/copyright | debian/source/format | resources/translations/*.ts)
            continue ;;
        resources/*.metainfo.xml) licence=CC0-1.0 ;;
        *) licence=GPL-3.0-or-later ;;
        esac
        [[ -f $source_dir/$file ]] || continue
        head=$(head -n 6 "$source_dir/$file")
        [[ $head == *"SPDX-License-Identifier: $licence"* &&
            $head == *"SPDX-FileCopyrightText: 2026 The Zorbik developers"* ]] ||
            unlicensed+=("$file")
    done < <(git -C "$source_dir" ls-files -z --cached --others --exclude-standard)
    [[ ${#unlicensed[@]} -eq 0 ]] ||
        fail "no SPDX licence and copyright lines at the top of: ${unlicensed[*]}"
else
    echo "note: $source_dir is not a git work tree; the licence lines were not checked"
fi

# The licences debian/copyright gives agree with those the AppStream data declares.
metainfo=$source_dir/resources/com.example.zorbik.metainfo.xml
copyright_licence() { # the License of the Files paragraph that names $1
    awk -v files="$1" '$1 == "Files:" { hit = ($2 == files) } hit && $1 == "License:" { print $2; exit }' \
        "$source_dir/debian/copyright"
}
[[ $(copyright_licence '*') == GPL-3.0-or-later ]] ||
    fail "debian/copyright gives the files '$(copyright_licence '*')', not GPL-3.0-or-later"
grep -qF "<project_license>$(copyright_licence '*')</project_license>" "$metainfo" ||
    fail "the metainfo's project_license is not debian/copyright's $(copyright_licence '*')"
grep -qF "<metadata_license>$(copyright_licence resources/com.example.zorbik.metainfo.xml)</metadata_license>" \
    "$metainfo" || fail "the metainfo's metadata_license differs from debian/copyright's"

if ! (cd "$source_dir" && dpkg-checkbuilddeps) 2>"$scratch/builddeps.log"; then
    echo "FAIL: $(cat "$scratch/builddeps.log"); run scripts/install-deps" >&2
    exit 1
fi

# Two builds from the same source at paths of different lengths, under umasks that differ
# in every bit but the owner's, at the same time. The changelog's date is all the time either
# may leave in the packages.
build_at() { # build_at FOLDER UMASK
    mkdir -p "$(dirname "$1")"
    (umask "$2" && JOBS=$jobs "$source_dir/scripts/build-package" "$1" >"$1.log" 2>&1)
}
a=$scratch/a
b=$scratch/second/build/at/a/longer/path
# Each in a process group of its own, so that an interrupted test stops all of a build.
set -m
build_at "$a" 022 &
builds+=($!)
build_at "$b" 077 &
builds+=($!)
set +m
for build in "$a" "$b"; do
    if ! wait "${builds[0]}"; then
        tail -n 40 "$build.log" >&2
        echo "FAIL: scripts/build-package failed (above, the end of $build.log)" >&2
        exit 1
    fi
    builds=("${builds[@]:1}")
done

# What the build left out or took in from a work tree that is not committed: with this said,
# a pass means the package of the tree as it is now, not of the last commit.
sed -n 's/^build-package: note: /note: /p' "$a.log"

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -SVersion)
arch=$(dpkg --print-architecture)
deb=$a/zorbik_${version}_$arch.deb
dbgsym=$a/zorbik-dbgsym_${version}_$arch.deb
changes=$a/zorbik_${version}_$arch.changes
dsc=$a/zorbik_$version.dsc
orig=zorbik_${version%-*}.orig.tar.gz
for file in "$deb" "$dbgsym" "$changes" "$dsc" "$a/$orig"; do
    [[ -f $file ]] || {
        echo "FAIL: the build made no $(basename "$file"); it made: $(ls "$a")" >&2
        exit 1
    }
done

# A .changes that an upload can take: the source package, the upstream tarball with it (the
# first upload of this version), and the binaries.
[[ $(sed -n 's/^Architecture: //p' "$changes") == "source $arch" ]] ||
    fail "the .changes is for '$(sed -n 's/^Architecture: //p' "$changes")', not the source and $arch"
for file in "$(basename "$dsc")" "$orig" "zorbik_$version.debian.tar.xz" "$(basename "$deb")" \
    "$(basename "$dbgsym")"; do
    grep -qE "^ [0-9a-f]{40} [0-9]+ $file\$" "$changes" || fail "the .changes does not list $file"
done

# Byte for byte the same source and .debs from both paths and umasks.
for package in "$deb" "$dbgsym" "$dsc" "$a/$orig" "$a/zorbik_$version.debian.tar.xz"; do
    name=$(basename "$package")
    if ! cmp -s "$package" "$b/$name"; then
        if command -v diffoscope >/dev/null; then
            detail=$(diffoscope --text - "$package" "$b/$name" 2>&1 | head -n 60)
        else
            detail=$(cmp "$package" "$b/$name"; echo "(install diffoscope to see where)")
        fi
        fail "$name differs between the two builds: $detail"
    fi
done
echo "sha256: $(cd "$a" && sha256sum ./*.deb ./*.tar.* | sed 's| \./||' | tr '\n' ' ')"

# The source package from clones of the last commit: one clean, one checked out under umask
# 077 with files and a folder that git does not track. They must come out the same.
if git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null; then
    for clone in clean stray; do
        (
            [[ $clone == clean ]] || umask 077
            git clone -q "$source_dir" "$scratch/$clone"
            # This tree's build-package, the one under test, in both.
            cp "$source_dir/scripts/build-package" "$scratch/$clone/scripts/build-package"
            if [[ $clone == stray ]]; then
                echo stray >"$scratch/stray/stray.txt"
                mkdir "$scratch/stray/src/stray" && echo stray >"$scratch/stray/src/stray/stray.cpp"
            fi
            "$scratch/$clone/scripts/build-package" --source-only "$scratch/$clone-package"
        ) >"$scratch/$clone.log" 2>&1 || fail "the source package of a $clone clone: $(cat "$scratch/$clone.log")"
    done
    cmp -s "$scratch/clean-package/$orig" "$scratch/stray-package/$orig" ||
        fail "a clone with stray files under umask 077 gives another $orig:" \
            "$(diff <(tar -tvzf "$scratch/clean-package/$orig") <(tar -tvzf "$scratch/stray-package/$orig"))"
    cmp -s "$scratch/clean-package/$(basename "$dsc")" "$scratch/stray-package/$(basename "$dsc")" ||
        fail "a clone with stray files under umask 077 gives another $(basename "$dsc") (the Debian tarball):" \
            "$(diff "$scratch/clean-package/$(basename "$dsc")" "$scratch/stray-package/$(basename "$dsc")")"
    grep -q "left out, as git does not track them: src/stray/stray.cpp stray.txt" "$scratch/stray.log" ||
        fail "build-package did not name the stray files: $(cat "$scratch/stray.log")"
else
    echo "note: $source_dir has no commit; the upstream tarball of a clone was not checked"
fi

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == zorbik ]] || fail "Package is '$(field Package)'"
[[ $(field Section) == games ]] || fail "Section is '$(field Section)'"
[[ -z $(field Homepage) ]] || fail "Homepage names '$(field Homepage)', which does not exist"
[[ $(field Maintainer) != *example.* ]] || fail "Maintainer is '$(field Maintainer)'"
depends=$(field Depends)
# From dpkg-shlibdeps: the Qt libraries with their versions, and the C library; and by hand the
# fonts the windows name (Liberation Sans lets all seven menus fit).
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -qE "(^|, )$library \(>= [^)]+\)" <<<"$depends" ||
        fail "Depends lacks a versioned $library: $depends"
done
for font in fonts-liberation2 fonts-dejavu-core; do
    grep -qE "(^|, )$font(,|$)" <<<"$depends" || fail "Depends lacks $font: $depends"
done
[[ $(field Suggests) == qt6-wayland ]] || fail "Suggests is '$(field Suggests)', not qt6-wayland"
[[ -z $(field Recommends) ]] || fail "Recommends is '$(field Recommends)'"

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
    elif ! grep -q '^Inst fonts-liberation2 ' <<<"$log"; then
        fail "a clean install would not bring fonts-liberation2: $log"
    fi
else
    echo "note: no apt lists (apt-get update not run); clean-machine resolution not checked"
fi

# Debian's own check of the source and the binary packages, pedantic: no error, warning or
# note but those debian/source/lintian-overrides and debian/zorbik.lintian-overrides give
# reasons for (an override that no longer matches is a note, unused-override, and fails).
# Shown overrides would count as failures, so they are listed from the files.
if ! lintian --pedantic --display-info --display-experimental \
    --fail-on error,warning,info,pedantic,experimental "$changes" >"$scratch/lintian.log" 2>&1 ||
    grep -qE '^[EWIPX]: ' "$scratch/lintian.log"; then
    fail "lintian: $(cat "$scratch/lintian.log")"
fi
echo "lintian:"
sed -e '/running with root privileges/d' -e 's/^/  /' "$scratch/lintian.log"
echo "  overridden: $(cat "$source_dir"/debian/source/lintian-overrides \
    "$source_dir"/debian/zorbik.lintian-overrides | sed -n 's/^zorbik\( source\)\{0,1\}: \([^ ]*\).*/\2/p' | tr '\n' ' ')"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
game=$root/usr/games/zorbik

# Debian's hardening: PIE, the stack protector, fortified functions, read-only relocations and
# immediate binding. Debian 12's dpkg-buildflags does not ask for control-flow protection.
if ! report=$(hardening-check --nocfprotection "$game" 2>&1); then
    fail "hardening-check: $report"
fi
for feature in 'Position Independent Executable' 'Stack protected' 'Fortify Source functions' \
    'Read-only relocations' 'Immediate binding'; do
    grep -qE "^ $feature: yes" <<<"$report" || fail "hardening-check: $feature is not yes: $report"
done
echo "hardening-check:"
sed 's/^/  /' <<<"$report"
# Stripped of what a program does not need at run time, its debug information in -dbgsym.
sections=$(readelf -SW "$game")
! grep -E '\.(comment|note)[[:space:]]' <<<"$sections" ||
    fail "the binary keeps a .comment or .note section (above)"
build_id=$(readelf -n "$game" | sed -n 's/^ *Build ID: *//p')
debug_files=$(dpkg-deb -c "$dbgsym")
grep -q "/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug\$" <<<"$debug_files" ||
    fail "the -dbgsym package has no debug file for build id '$build_id': $debug_files"

# The same layout from the package (prefix /usr) and from cmake --install into any prefix.
timeout 120 cmake --install "$build_dir" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1 ||
    fail "cmake --install into a fresh prefix failed: $(cat "$scratch/install.log")"
check_layout() {
    local prefix=$1 bindir=$2 changelog=$3
    [[ -x $prefix/$bindir/zorbik ]] || fail "no executable $prefix/$bindir/zorbik"
    [[ ! -e $prefix/$([[ $bindir == bin ]] && echo games || echo bin)/zorbik ]] ||
        fail "zorbik installed twice under $prefix"
    gzip -t "$prefix/share/man/man6/zorbik.6.gz" 2>/dev/null ||
        fail "no manual page $prefix/share/man/man6/zorbik.6.gz"
    for doc in copyright "$changelog"; do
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
# Debian keeps games in /usr/games, and its changelog as changelog.Debian; any other prefix
# keeps bin/ and the changelog as it is.
check_layout "$root/usr" games changelog.Debian.gz
check_layout "$scratch/prefix" bin changelog.gz
# Finds the desktop file the metainfo launches and checks the pair as a software centre would.
appstreamcli validate-tree --no-net --strict "$root" >"$scratch/tree.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$scratch/tree.log")"
unexpected=$(cd "$root" && find . -type f ! -path './usr/games/zorbik' \
    ! -path './usr/share/man/man6/zorbik.6.gz' ! -path './usr/share/doc/zorbik/copyright' \
    ! -path './usr/share/doc/zorbik/changelog.Debian.gz' ! -path './usr/share/lintian/overrides/zorbik' \
    ! -path './usr/share/applications/zorbik.desktop' \
    ! -path './usr/share/metainfo/com.example.zorbik.metainfo.xml' \
    ! -path './usr/share/icons/hicolor/*/apps/zorbik.png' \
    ! -path './usr/share/icons/hicolor/scalable/apps/zorbik.svg')
[[ -z $unexpected ]] || fail "the package carries stray files: $unexpected"

# The manual page reads whole where the terminal cannot show Cyrillic: the menu commands come
# in Latin letters there, and in Russian under UTF-8.
man_page=$root/usr/share/man/man6/zorbik.6.gz
page=$(LC_ALL=C MANWIDTH=200 man -l "$man_page" 2>&1 | tr -s " ")
[[ $page == *"is left alone by Zagruzit' (Load), which says so. Sokhranit' (Save) moves it"* &&
    $page != *warning* ]] || fail "man -l under LC_ALL=C: $page"
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$man_page" 2>&1 | tr -s " ")
[[ $page == *"is left alone by Загрузить, which says so. Сохранить moves it"* ]] ||
    fail "man -l under C.UTF-8: $page"

# autopkgtest runs debian/tests as Debian's CI does: it installs the built packages with apt,
# runs each test from the source package, and fails a test that writes to stderr unless the
# test allows it. Its null server does that on the machine it runs on, so that machine is made
# a private copy of this one: / under an overlay whose changes go to a tmpfs, with /tmp, /run
# and the network its own (so that its X displays meet no other), in namespaces that end with
# the run. apt there reads no archive, so the run needs no network: the tests' dependencies
# are in the test set of scripts/install-deps.
tests=$(sed -n 's/^Tests: *//p' "$source_dir/debian/tests/control" | tr ', ' '\n\n' | sed '/^$/d')
[[ $(echo $tests) == 'version starts' ]] || fail "debian/tests/control names '$(echo $tests)'"
results=$scratch/autopkgtest
if [[ $(id -u) -eq 0 ]] && unshare --mount --pid --net --fork true 2>/dev/null; then
    mkdir "$scratch/layer" "$scratch/machine"
    # shellcheck disable=SC2016 # expanded by the inner shell
    timeout -s KILL 600 unshare --mount --pid --net --fork --kill-child --propagation private -- \
        bash -euc '
        scratch=$1 machine=$1/machine
        shift
        mount -t tmpfs tmpfs "$scratch/layer"
        mkdir "$scratch/layer/upper" "$scratch/layer/work"
        mount -t overlay overlay \
            -o "lowerdir=/,upperdir=$scratch/layer/upper,workdir=$scratch/layer/work" "$machine"
        mount -t proc proc "$machine/proc"
        mount --rbind /dev "$machine/dev"
        mount --rbind /sys "$machine/sys"
        mount -t tmpfs -o mode=1777 tmpfs "$machine/tmp"
        mount -t tmpfs -o mode=755 tmpfs "$machine/run"
        mkdir -p "$machine$scratch"
        mount --bind "$scratch" "$machine$scratch"
        rm -f "$machine/etc/apt/sources.list" "$machine"/etc/apt/sources.list.d/*
        exec chroot "$machine" "$@"' _ "$scratch" \
        autopkgtest --output-dir "$results" "$dsc" "$deb" "$dbgsym" -- null \
        >"$scratch/autopkgtest.log" 2>&1 || fail "autopkgtest: $(tail -n 60 "$scratch/autopkgtest.log")"
else
    # No copy of the machine to install into without root: the tests run as they are but on
    # the unpacked game, which ZORBIK names, and with the rest of their dependencies checked.
    echo "note: autopkgtest runs the tests on the unpacked game, not an installed package" \
        "(that needs root and namespaces)"
    sed 's/^Depends: @, */Depends: /; s/^Depends: @$/Depends: dpkg/' \
        "$source_dir/debian/tests/control" >"$scratch/control"
    timeout 600 autopkgtest --no-built-binaries --output-dir "$results" \
        --override-control "$scratch/control" --env "ZORBIK=$game" "$dsc" -- null \
        >"$scratch/autopkgtest.log" 2>&1 || fail "autopkgtest: $(tail -n 60 "$scratch/autopkgtest.log")"
fi
for test in $tests; do
    grep -qE "^$test +PASS" "$results/summary" 2>/dev/null ||
        fail "autopkgtest $test: $(grep -E "^$test " "$results/summary" 2>/dev/null || echo 'no result')"
done
echo "autopkgtest:"
sed 's/^/  /' "$results/summary" 2>/dev/null || true

[[ $failures -eq 0 ]] || exit 1
echo "$(basename "$deb") and its -dbgsym build the same twice, pass lintian and hardening-check"
