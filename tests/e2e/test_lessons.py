# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# The whole lesson tree with the mouse: all 24 takings, the pet fed and cheered up meanwhile.
"""Plays every lesson twice through the menus with real clicks, at up to 32 times the speed set
in the settings dialog by its own check box and close box, and keeps the pet alive with food
and television chosen the same way.

    /usr/bin/python3 tests/e2e/test_lessons.py <zorbik binary>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import Failure, log, wait_for  # noqa: E402

LEAVES = {"Программирование": ["Basic", "C++", "Delphi", "Assembler"],
          "Взлом": ["Паролей", "Сетей", "Банковских систем", "Internet"]}
PC = "Знания по ПК"
# Each leads further only when taken twice; the leaves then in any order.
LESSONS = ([("Основные знания", "Читать")] * 2 + [("Основные знания", "Писать")] * 2
           + [(PC, "ОС", "DOS")] * 2 + [(PC, "ОС", "Windows")] * 2
           + [(PC, branch, leaf) for leaf_pair in zip(*LEAVES.values())
              for branch, leaf in zip(LEAVES, leaf_pair)] * 2)
# Each close with "Двойная скорость" ticked doubles the speed, up to 32 times (aging every
# 1.5625 s). The play stops doubling once aging would come faster than the care player can
# answer it on this machine, as timed on the settings dialog itself: a busy machine plays
# slower rather than let the pet starve between two clicks.
AGING_S = 50.0
MOST_SPEED_UPS = 5
LEAST_SPEED_UPS = 3
ROUNDS_PER_TICK = 4  # settings rounds, as long as a care command, to one aging tick at least
CARE = {
    "food": [("Кушать", "Есть", "Курица")],
    "mood": [("Развлечения", "Смотреть ТВ", "Чемпионат F1"),
             ("Развлечения", "Смотреть ТВ", "Поле чудес"),
             ("Кушать", "Есть", "Мороженное")],
    "health": [("Лечить", "У доктора")],
}


def speed_up(game, most=MOST_SPEED_UPS):
    """Returns the number of doublings."""
    slowest = 0.0
    for close in range(most):
        started = time.monotonic()
        game.choose("Файл", "Настройки ...")
        dialog = game.box("the settings dialog")
        if close == 0:
            switch = next(n for n in driver.descendants(dialog)
                          if driver.role(n) == "check box" and n.name == "Двойная скорость")
            driver.click(switch)
            wait_for("Двойная скорость ticked", lambda: driver.state(switch, "CHECKED"), 5, game)
        driver.close_window("Настройки")
        wait_for("the settings dialog to close", lambda: driver.gone(dialog), 5, game)
        slowest = max(slowest, time.monotonic() - started)
        doublings = close + 1
        aging_next = AGING_S / 2 ** (doublings + 1)
        if doublings >= LEAST_SPEED_UPS and aging_next < ROUNDS_PER_TICK * slowest:
            break
    log(f"a settings round took up to {slowest:.2f} s: aging every "
        f"{AGING_S / 2 ** doublings:.4g} s")
    return doublings


def care(game, stats, turn):
    if stats["hungry"] < 70:
        game.choose(*CARE["food"][0])
    elif stats["nastr"] < 70:
        game.choose(*CARE["mood"][turn % len(CARE["mood"])])
    elif stats["health"] < 45:
        game.choose(*CARE["health"][0])
    else:
        return False
    return True


def main():
    game_binary = sys.argv[1]
    with driver.Game(game_binary) as game:
        doublings = speed_up(game)
        log(f"sped up {doublings} times in {time.monotonic() - game.started:.1f} s")
        taken = 0
        cared = 0
        lowest = {"hungry": 100, "nastr": 100, "health": 100}
        while taken < len(LESSONS):
            boxes = game.boxes()
            if boxes:
                raise Failure(f"a box opened after {taken} takings: {driver.text_of(boxes[-1])!r}")
            stats = game.stats()
            for stat in lowest:
                lowest[stat] = min(lowest[stat], stats[stat])
            path = ("Обучать",) + LESSONS[taken]
            if game.reachable(*path):
                game.choose(*path)
                taken += 1
                wait_for(f"knowledge {4 * taken} after {path[-1]}",
                         lambda: game.stats()["know"] == 4 * taken, 5, game)
                wait_for("Обучать locked for the cooldown",
                         lambda: not driver.enabled(game.item("Обучать")), 5, game)
            elif care(game, stats, cared):
                cared += 1
            else:
                time.sleep(0.05)
        stats = game.stats()
        log(f"24 takings in {time.monotonic() - game.started:.0f} s, {cared} care commands; "
            f"age {stats['age']}, knowledge {stats['know']}; lowest {lowest}")
        # Every lesson is spent; the menus that led to them stay open.
        spent = [path for path in {("Обучать",) + lesson for lesson in LESSONS}
                 if driver.enabled(game.item(*path))]
        if spent:
            raise Failure(f"still open after their second taking: {sorted(spent)}")
        for menu in [(PC,), (PC, "Программирование"), (PC, "Взлом")]:
            if not driver.enabled(game.item("Обучать", *menu)):
                raise Failure(f"{' › '.join(menu)} closed again")
        game.choose("Файл", "Выход")
        game.press(game.box("the exit question"), "Да", ends_game=True)


if __name__ == "__main__":
    sys.exit(driver.run(main))
