#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# A screen reader can read the main window, menu and gauges over AT-SPI and play "Чай" through them.
set -euo pipefail

source_dir=$(realpath "${1:?usage: test_accessibility.sh <source dir> <build dir>}")
build_dir=$(realpath "${2:?usage: test_accessibility.sh <source dir> <build dir>}")
# Debian's interpreter: the python3 first on PATH may be a build that cannot see pyatspi.
exec timeout -k 5 600 /usr/bin/python3 "$source_dir/tests/a11y/check_main_window.py" \
    "$build_dir/src/zorbik"
