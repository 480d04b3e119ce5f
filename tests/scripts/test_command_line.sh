#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# The built game answers its command line without a window, and says in one line why it cannot
# start without a display, instead of aborting.
set -uo pipefail

build_dir=${2:?usage: test_command_line.sh <source dir> <build dir>}
game=$build_dir/src/zorbik
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorbik-cli.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
failures=0

# A display nobody serves: a game that tried to open it would fail, not answer.
nobody=:$((60000 + RANDOM % 5000))

# name | arguments | environment | status | stdout (pattern) | stderr (pattern)
cases=(
    "help|--help|DISPLAY=$nobody|0|Usage: zorbik *--version*|"
    "version|--version|DISPLAY=$nobody|0|Zorbik 1.2|"
    "short version|-v||0|Zorbik 1.2|"
    "unknown option|--bogus|DISPLAY=$nobody|2||zorbik: Unknown option 'bogus'; see zorbik --help"
    "argument|Save.reg||2||zorbik: unexpected argument 'Save.reg'*"
    "no display at all|||1||zorbik: no display to open: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set"
    "X display not there||DISPLAY=$nobody|1||zorbik: cannot open the display (DISPLAY=$nobody*): *"
    "Wayland display not there||WAYLAND_DISPLAY=wayland-zorbik-none|1||zorbik: cannot open the display (WAYLAND_DISPLAY=wayland-zorbik-none*"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name arguments environment status want_out want_err <<<"$row"
    read -ra argv <<<"$arguments"
    read -ra envv <<<"$environment"
    env -i PATH="$PATH" HOME="$scratch" XDG_RUNTIME_DIR="$scratch/runtime" "${envv[@]}" \
        timeout 20 "$game" "${argv[@]}" >"$scratch/out" 2>"$scratch/err"
    got=$?
    out=$(<"$scratch/out")
    err=$(<"$scratch/err")
    if [[ $got -ne $status ]]; then
        echo "FAIL: $name: exit $got, not $status; stderr: $err" >&2
        failures=$((failures + 1))
        continue
    fi
    # shellcheck disable=SC2053 # the expectations are patterns
    if [[ -n $want_out && $(tr '\n' ' ' <<<"$out") != $want_out* ]] || [[ -z $want_out && -n $out ]]; then
        echo "FAIL: $name: stdout is '$out'" >&2
        failures=$((failures + 1))
    fi
    if [[ -n $want_err && ($err != $want_err || $(wc -l <"$scratch/err") -ne 1) ]] ||
        [[ -z $want_err && -n $err ]]; then
        echo "FAIL: $name: stderr is '$err', not the one line '$want_err'" >&2
        failures=$((failures + 1))
    fi
done
[[ $failures -eq 0 ]] || exit 1
echo "${#cases[@]} command lines answered as they should"
