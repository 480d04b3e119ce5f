# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# Keys mean what was typed, at any speed: a burst ends where the same keys typed one by one
# end, in the menus, in the boxes and in the pet's state.
"""Types each sequence of a table twice from the same starting point, once at 300 ms a key
and once as a burst (xdotool with no pause), and checks that the game ends the same both
times: the same menus open, the same item on the bar, the same boxes, the same changes to
the pet. With Orca running, which holds every key until it has seen it
(ZORBIK_KEYS_WITHOUT_ORCA=1 plays without it; ZORBIK_KEYS_ROUNDS=N plays the table N times).

    /usr/bin/python3 tests/e2e/test_keys_in_order.py <zorbik binary>
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
import screen_reader  # noqa: E402
from driver import Failure, key, log, wait_for  # noqa: E402

FILE_DOWN = ["F10", "Down"]  # "Файл" open, on "Имя хакера"
# (what, the keys to its starting point from the window with nothing open, the keys typed,
# what the keys leave to tidy up). A starting point in a box waits for the box.
CASES = [
    ("from Кушать › Есть", ["F10", "Right", "Down", "Right"], "Escape Escape F10 Down Return"),
    ("from Кушать", ["F10", "Right", "Down"], "Escape Escape F10 Down Return"),
    ("Alt toggles", [], "Alt Alt Alt"),
    ("Alt, then the arrows", [], "Alt Right Down"),
    ("F10 and Alt", [], "F10 Alt Down"),
    ("Alt and F10", [], "Alt F10 Right"),
    ("F10 twice", [], "F10 F10 F10 Right Down"),
    ("Escape and Alt from a menu", ["F10", "Right", "Down"], "Escape Alt Down"),
    ("a command, then the bar", ["F10", "Right", "Down", "Down", "Right"],
     "Down Return F10 Right Right Down"),
    ("tea by letters", [], "Alt Cyrillic_ka Cyrillic_pe Cyrillic_che"),
    ("chicken by letters", [], "Alt Cyrillic_ka Cyrillic_ie Cyrillic_ka"),
    ("letters from an open menu", ["F10", "Right", "Down"], "Cyrillic_pe Cyrillic_es"),
    ("a letter chord", [], "alt+Cyrillic_ka Cyrillic_pe"),
]
# Keys typed the instant a box closes are left out: the desktop hands the keys back to the
# main window a moment later, what comes before then may go nowhere (the game cannot see it),
# and a burst there has left the window without the keys for the rest of the play.
# What the letters alone must do, whatever the speed.
MEANT = {"tea by letters": {"hungry": 1, "nastr": 1},
         "chicken by letters": {"ves": 1, "nastr": 1, "hungry": 10},
         "letters from an open menu": {"hungry": 1, "health": 1, "nastr": 1}}

PAUSE = 0.3
# What an aging tick does, taken out of the changes so a tick between two keys does not count.
AGING = {"hungry": -5, "nastr": -5}


def type_keys(names, burst):
    if burst:
        subprocess.run(["xdotool", "key", "--delay", "0", *names], check=True)
        return
    for name in names:
        driver.xdotool("key", name)
        time.sleep(PAUSE)


def changes(before, after):
    ticks = after["age"] - before["age"]
    return {stat: after[stat] - before[stat] - AGING.get(stat, 0) * ticks
            for stat in after if stat != "age"
            and after[stat] - before[stat] - AGING.get(stat, 0) * ticks}


def where(game, before):
    boxes = tuple(sorted(b.name for b in game.boxes()))
    return {"menus": sorted(game.open_menus()), "bar": game.bar_item(), "boxes": boxes,
            "pet": changes(before, game.stats())}


def settled(game, before):
    """The end of the keys: the same for a second on end."""
    seen = [where(game, before)]

    def still():
        now = where(game, before)
        same = now == seen[0]
        seen[0] = now
        return same and driver.holds(lambda: where(game, before) == now, 1.0)
    wait_for("the game to settle after the keys", still, 20, game)
    return seen[0]


def to_start(game, start):
    if not start:
        return
    game.keys(start[0])
    if start[0] == "F10":
        wait_for("F10 to put the bar on Файл", lambda: game.bar_item() == "Файл", 5, game)
    driver.key_by_key(*start[1:])
    if start[-1] == "Return":
        game.box("the box to start from")
    settled(game, game.stats())


def tidy(game):
    """Back to the window with nothing open: boxes answered No or OK, menus left."""
    for _ in range(6):
        boxes = game.boxes()
        if not boxes:
            break
        box = boxes[-1]
        button = (driver.find(box, "push button", "Нет") or driver.find(box, "push button", "OK"))
        if button is None:
            raise Failure(f"a box without Нет or OK: {driver.text_of(box)!r}")
        game.press(box, button.name)
    for _ in range(4):
        if not game.open_menus() and game.bar_item() is None:
            return
        game.keys("Escape")
        driver.holds(lambda: True, PAUSE)
    wait_for("the menus left", lambda: not game.open_menus() and game.bar_item() is None, 5,
             game)


def play_table(game, rounds):
    failures = []
    for round_ in range(rounds):
        for what, start, typed in CASES:
            ends = {}
            for burst in (False, True):
                tidy(game)
                to_start(game, start)
                before = game.stats()
                type_keys(typed.split(), burst)
                ends[burst] = settled(game, before)
            log(f"{what}: {typed}: {ends[False]}")
            if what in MEANT and ends[False]["pet"] != MEANT[what]:
                failures.append(f"{what} ({typed}) changed the pet by {ends[False]['pet']}, "
                                f"not {MEANT[what]}")
            if ends[True] != ends[False]:
                log(f"  in a burst: {ends[True]}")
                failures.append(f"{what} ({typed}): one by one {ends[False]}, "
                                f"in a burst {ends[True]}")
        log(f"round {round_ + 1} of {rounds}: {len(failures)} differences so far")
    tidy(game)
    if failures:
        raise Failure("a burst meant something else:\n  " + "\n  ".join(failures))


def fed(game):
    # Well fed and cheerful, so the pet outlives the table however long it takes.
    driver.write_save(game.data_home, Hungry=70, Nastr=70, Health=95)
    # A Russian keyboard, as the player's: each letter has a key of its own, where xdotool
    # would otherwise lend one key to letter after letter faster than the game reads the map.
    subprocess.run(["setxkbmap", "-layout", "ru"], check=True)


def load(game):
    game.keys(*FILE_DOWN, "Down", "Down", "Return")
    game.box("the load question")
    key("Return")
    wait_for("the game loaded", lambda: game.stats()["hungry"] == 70, 10, game)
    wait_for("the question closed", lambda: not game.boxes(), 10, game)


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: test_keys_in_order.py <zorbik binary>")
    rounds = int(os.environ.get("ZORBIK_KEYS_ROUNDS", "1"))
    if os.environ.get("ZORBIK_KEYS_WITHOUT_ORCA"):
        with driver.Game(sys.argv[1], before_start=fed) as game:
            load(game)
            play_table(game, rounds)
    else:
        screen_reader.play_with_orca(
            sys.argv[1], lambda game, orca: (load(game), play_table(game, rounds)),
            before_start=fed)
    print(f"{len(CASES)} sequences meant the same in a burst as one by one, {rounds} time(s)")


if __name__ == "__main__":
    sys.exit(driver.run(main, timeout=1800))
