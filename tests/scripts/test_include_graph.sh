#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# Every include in src/ points down the layers that src/*/CMakeLists.txt links, and names its
# folder, so that "core/..." means src/core wherever it is written. With --print, shows the
# folders' include graph.
set -euo pipefail

source_dir=${1:?usage: test_include_graph.sh <source dir> [<build dir>|--print]}
src=$source_dir/src
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# What each folder may include besides itself: the libraries it links, directly or through
# their public links.
declare -A below=(
    [core]=""
    [bridge]=""
    [save]="core bridge"
    [clock]="core"
    [widgets]="core"
    [windows]="core bridge save clock widgets"
    [startup]="core clock widgets windows"
)

for folder in "$src"/*/; do
    folder=$(basename "$folder")
    [[ -v below[$folder] ]] || fail "src/$folder is in no layer of this check"
done

# file: included path, for every quoted include of the tree's own sources.
includes() {
    grep -rHoE '^#include "[^"]+"' "$@" --include='*.cpp' --include='*.h' |
        sed -E 's/:#include "([^"]+)"$/ \1/'
}

declare -A edges=()
while read -r file included; do
    folder=${file#"$src"/}
    folder=${folder%%/*}
    case $included in
    */*)
        target=${included%%/*}
        if [[ ! -f $src/$included ]]; then
            fail "${file#"$source_dir"/} includes $included, which is not in src/"
            continue
        fi
        [[ $target == "$folder" ]] && continue
        edges[$folder $target]=$((${edges[$folder $target]:-0} + 1))
        [[ " ${below[$folder]:-} " == *" $target "* ]] ||
            fail "${file#"$source_dir"/} includes $included: $folder does not link $target"
        ;;
    ui_*.h | *.moc | version.h) ;; # made by the build
    *) fail "${file#"$source_dir"/} includes $included without its folder" ;;
    esac
done < <(includes "$src")

# Outside src/, the folders' names mean src/ too: the tests' own headers go by another name.
while read -r file included; do
    if [[ -d $src/${included%%/*} && ! -f $src/$included ]]; then
        fail "${file#"$source_dir"/} includes $included, which is not in src/"
    fi
done < <(includes "$source_dir/tests" "$source_dir/bench" "$source_dir/fuzz" | grep ' .*/')

# The benchmarks build the tests' support without GoogleTest.
if grep -rlE '^#include <(gtest|gmock)/' "$source_dir/tests/support" "$source_dir/bench" >&2; then
    fail "the tests' support or a benchmark includes GoogleTest"
fi

if [[ ${2:-} == --print ]]; then
    for edge in "${!edges[@]}"; do
        echo "${edge/ / -> } (${edges[$edge]})"
    done | sort
fi

if ((failures)); then
    echo "$failures include(s) against the layers" >&2
    exit 1
fi
