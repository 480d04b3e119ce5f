# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# A blind player on an English desktop: Orca reads the menus and the gauges' news in English.
"""Plays the built game by keys under LANGUAGE=en with Orca running, and checks from Orca's
debug log that it spoke the menu bar, a submenu and the notice after a tea in English.

    /usr/bin/python3 test_screen_reader_english.py <zorbik binary>
"""

import os
import sys

import driver
import screen_reader
from screen_reader import heard, keys


def play(game, orca):
    mark = orca.mark()
    game.keys("F10")
    orca.hear("File", heard("File"), mark)
    mark = orca.mark()
    keys("Right", "Right", "Right", "Down")
    said = orca.hear("Basics", heard("Basics"), mark)
    driver.log(f"submenu entry: {said}")
    keys("Escape", "Escape", "Escape")
    driver.wait_for("the menus to close and the bar to let go",
                    lambda: not game.open_menus() and game.bar_item() is None, 5, game)

    # Tea by keys (Food › Drink › Tea): Satiety is heard with its new value.
    driver.log(f"after Tea: {screen_reader.hear_tea(game, orca, 'Satiety')}")


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: test_screen_reader_english.py <zorbik binary>")
    # The game and Orca both on an English desktop.
    os.environ.update(LANGUAGE="en")
    screen_reader.play_with_orca(sys.argv[1], play, env={"LANGUAGE": "en"})
    print("Orca heard File, Basics and Satiety in English")


if __name__ == "__main__":
    sys.exit(driver.run(main))
