#!/usr/bin/env bash
# A screen reader can read the main window, menu and gauges over AT-SPI and play "Чай" through them.
# shellcheck disable=SC2317 # stop_group and cleanup run from the EXIT trap
set -euo pipefail

source_dir=$(realpath "${1:?usage: test_accessibility.sh <source dir> <build dir>}")
build_dir=$(realpath "${2:?usage: test_accessibility.sh <source dir> <build dir>}")
game=$build_dir/src/zorbik
# Debian's interpreter: the python3 first on PATH may be a build that cannot see pyatspi.
python=/usr/bin/python3

[[ -x $game ]] || {
    echo "FAIL: $game is not built" >&2
    exit 1
}
for tool in Xvfb dbus-run-session "$python"; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing; run scripts/install-deps" >&2
        exit 1
    }
done
"$python" -c 'import pyatspi' 2>/dev/null || {
    echo "FAIL: $python cannot import pyatspi; run scripts/install-deps" >&2
    exit 1
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorbik-a11y.XXXXXX")
xvfb=
session=
stop_group() {
    # Everything the session started (bus daemons, the game) shares its process group.
    kill -TERM -- "-$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 -- "-$1" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL -- "-$1" 2>/dev/null || true
}
cleanup() {
    [[ -n $session ]] && stop_group "$session"
    if [[ -n $xvfb ]]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" \
    >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [[ -s $scratch/display ]] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
display=$(tr -dc 0-9 <"$scratch/display")
[[ -n $display ]] || {
    echo "FAIL: Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2
    exit 1
}

mkdir -p "$scratch/runtime" "$scratch/home"
chmod 700 "$scratch/runtime"
# The game and the bus run in a process group of their own, so nothing outlives the test;
# timeout gives up on a hung client and takes the group with it.
(
    cd "$scratch/home"
    exec setsid timeout -k 5 120 env DISPLAY=":$display" XDG_RUNTIME_DIR="$scratch/runtime" \
        HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
        XDG_CACHE_HOME="$scratch/home/.cache" XDG_DATA_HOME="$scratch/home/.local/share" \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
        dbus-run-session -- "$python" "$source_dir/tests/a11y/check_main_window.py" "$game"
) >"$scratch/session.log" 2>&1 &
session=$!
wait "$session" && status=0 || status=$?

# The bus daemons' own chatter is noise; the client's lines are the report.
grep -v -e '^dbus-daemon\[' -e '^SpiRegistry daemon' "$scratch/session.log" || true
if [[ $status -eq 124 ]]; then
    echo "FAIL: the accessibility client did not finish within 120 s" >&2
fi
exit "$status"
