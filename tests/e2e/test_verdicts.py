# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# Every grown-up verdict and a loss, reached through the menus, with the texts they show.
"""Each game loads a saved pet through "Файл › Загрузить" and ends through the menus:
"Закончить" for the four verdicts of a grown-up pet, "Играть в Quake II" for a pet too ill
to bear it. Every box is read and answered with the mouse; the game must then exit cleanly.

    /usr/bin/python3 tests/e2e/test_verdicts.py <zorbik binary>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import Failure, log, wait_for  # noqa: E402

# name, saved values, the command that ends it, the boxes it shows in order
GAMES = [
    ("Ленивец", dict(Len=60, Know=90, Kind=90), ("Файл", "Закончить"),
     ["Ленивец вырос", "От лени Ленивец не смог устроиться на работу"]),
    ("Неуч", dict(Len=30, Know=50, Kind=90), ("Файл", "Закончить"),
     ["Неуч вырос", "От недостатка знаний Неуч не смог устроиться на работу"]),
    ("Хакер", dict(Len=30, Know=90, Kind=50), ("Файл", "Закончить"),
     ["Хакер вырос", "Хакер стал великим взломщиком"]),
    # Shown as typed: brackets and all.
    ("<b>Bob</b> & <i>Ann</i>", dict(Len=30, Know=90, Kind=90), ("Файл", "Закончить"),
     ["<b>Bob</b> & <i>Ann</i> вырос", "<b>Bob</b> & <i>Ann</i> стал великим программистом"]),
    ("Хилый", dict(Health=12), ("Развлечения", "Играть в Quake II"),
     ["Хилый помер от плохого здоровья!"]),
]


def play(binary, name, values, ending, texts):
    started = time.monotonic()
    with driver.Game(binary, before_start=lambda g: driver.write_save(
            g.data_home, name, **values)) as game:
        game.choose("Файл", "Загрузить")
        question = game.box("the load question")
        if driver.text_of(question) != "Загрузить игру ?":
            raise Failure(f"load asked {driver.text_of(question)!r}")
        game.press(question, "Да")
        wait_for("the saved pet", lambda: all(
            game.stats()[stat] == value for stat, value in
            (("len", values.get("Len", 30)), ("know", values.get("Know", 0)),
             ("kind", values.get("Kind", 100)), ("health", values.get("Health", 90)))),
            5, game)
        game.choose(*ending)
        for number, text in enumerate(texts):
            # The outcome check runs every 10 s.
            box = game.box(f"the box saying {text!r}", 15)
            shown = driver.text_of(box)
            if shown != text:
                raise Failure(f"the box says {shown!r}, not {text!r}")
            game.press(box, "OK", ends_game=number == len(texts) - 1)
    log(f"{texts[-1]!r} in {time.monotonic() - started:.1f} s")


def main():
    for game in GAMES:
        play(sys.argv[1], *game)


if __name__ == "__main__":
    sys.exit(driver.run(main))
