#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# Every translation is whole and up to date: lupdate, run on the source as the build runs it,
# changes nothing in the files (no text new or gone); no translation is unfinished, empty or
# obsolete; each keeps its source's placeholders (%1) and menu mnemonic (&); and lrelease
# builds every text of it.
set -euo pipefail

source_dir=${1:?usage: test_translations.sh <source dir> <build dir>}
build_dir=${2:?usage: test_translations.sh <source dir> <build dir>}
qt_bin=/usr/lib/qt6/bin
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in lupdate lrelease; do
    [[ -x $qt_bin/$tool ]] || {
        echo "FAIL: $qt_bin/$tool is missing; run scripts/install-deps" >&2
        exit 1
    }
done

# lupdate's options as the build has them, but obsolete texts kept, so that they show.
options=$(sed -n 's/^ZORBIK_LUPDATE_OPTIONS:INTERNAL=//p' "$build_dir/CMakeCache.txt")
[[ -n $options ]] || {
    echo "FAIL: no ZORBIK_LUPDATE_OPTIONS in $build_dir/CMakeCache.txt" >&2
    exit 1
}
IFS=';' read -r -a options <<<"$options"
kept=()
for option in "${options[@]}"; do
    [[ $option == -no-obsolete ]] || kept+=("$option")
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shopt -s nullglob
files=("$source_dir"/resources/translations/zorbik_*.ts)
((${#files[@]})) || fail "no translation in resources/translations/"
for ts in "${files[@]}"; do
    name=$(basename "$ts")
    cp "$ts" "$work/$name"
    (cd "$source_dir" && "$qt_bin/lupdate" "${kept[@]}" src -ts "$work/$name") >"$work/lupdate.log" 2>&1 ||
        fail "$name: lupdate failed: $(cat "$work/lupdate.log")"
    if ! diff -u "$ts" "$work/$name" >"$work/diff"; then
        fail "$name is not up to date with the source (cmake --build build --target update_translations, then translate):
$(head -40 "$work/diff")"
    fi

    if ! report=$(/usr/bin/python3 - "$work/$name" <<'PY'
import re
import sys
import xml.etree.ElementTree as ET

def placeholders(text):
    return sorted(re.findall(r"%L?\d+", text or ""))

def mnemonics(text):
    return (text or "").replace("&&", "").count("&")

problems = []
for context in ET.parse(sys.argv[1]).getroot().iter("context"):
    where = context.findtext("name")
    for message in context.iter("message"):
        source = message.findtext("source")
        translation = message.find("translation")
        text = translation.text if translation is not None else None
        state = translation.get("type") if translation is not None else "missing"
        label = f"{where}: {source!r}"
        if state in ("unfinished", "vanished", "obsolete", "missing") or not text:
            problems.append(f"{label} is {state or 'empty'}")
            continue
        if placeholders(source) != placeholders(text):
            problems.append(f"{label}: {text!r} has placeholders {placeholders(text)}, "
                            f"the source {placeholders(source)}")
        if mnemonics(source) != mnemonics(text):
            problems.append(f"{label}: {text!r} has {mnemonics(text)} mnemonic marks (&), "
                            f"the source {mnemonics(source)}")
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
    ); then
        fail "$name:
$report"
    fi

    log=$("$qt_bin/lrelease" -nounfinished "$ts" -qm "$work/${name%.ts}.qm" 2>&1) ||
        fail "$name: lrelease failed: $log"
    grep -qE '\(([0-9]+) finished and 0 unfinished\)' <<<"$log" || fail "$name: lrelease: $log"
    ! grep -q 'Ignored' <<<"$log" || fail "$name: lrelease: $log"
done

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "translations whole and up to date: ${files[*]##*/}"
