# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# The whole lesson tree by keys, as a player who cannot see the menus takes it: each lesson
# in turn, each cooldown waited out in the menus, where it ends under the keys.
"""Plays every lesson twice by keys alone, at 16 times the speed, and keeps the pet alive by
keys too. While a cooldown runs the player waits in the menus: on the grey "Обучать" of the
menu bar, or in "Развлечения" open beside it. When the cooldown ends there, the bar keeps its
item and the next key works; "Обучать" then opens alone, on its first item, and each lesson
is seen taken in the game's state.

    /usr/bin/python3 tests/e2e/test_menus_by_keys.py <zorbik binary>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import Failure, holds, key, log, wait_for  # noqa: E402
from test_lessons import LEAVES, LESSONS, PC  # noqa: E402

LEARN = "Обучать"
# Aging every 3.125 s and the learning cooldown 9.375 s: a lesson costs three aging ticks at
# any speed, and the slower clock leaves room for the keys on a busy machine.
SPEED_UPS = 4
# From "Обучать" just opened, on "Основные знания": the keys to each lesson. A grey item
# takes the highlight too, so the way is the same whatever is open.
_BASICS = {"Читать": 0, "Писать": 1}
_PC_MENUS = {"ОС": 0, "Программирование": 1, "Взлом": 2}
_OS = {"DOS": 0, "Windows": 1}


def from_bar(game, *keys):
    """F10, as a player would: the rest of the keys once the bar is heard on "Файл"."""
    game.keys("F10")
    wait_for("F10 to put the bar on Файл", lambda: game.bar_item() == "Файл", 5, game)
    key(*keys)


def lesson_keys(lesson):
    if lesson[0] == "Основные знания":
        return ["Right"] + ["Down"] * _BASICS[lesson[1]] + ["Return"]
    branch, leaf = lesson[1], lesson[2]
    leaves = _OS if branch == "ОС" else {name: i for i, name in enumerate(LEAVES[branch])}
    return (["Down", "Right"] + ["Down"] * _PC_MENUS[branch] + ["Right"]
            + ["Down"] * leaves[leaf] + ["Return"])


# Care by keys, after F10: Курица, Поле чудес, Мороженное, У доктора.
CARE = {
    "hungry": ["Right", "Down", "Right", "Return"],
    "nastr": ["Right", "Right", "Right", "Right", "Down", "Right", "Down", "Return"],
    "nastr2": ["Right", "Down", "Right", "Down", "Down", "Return"],
    "health": ["Right", "Right", "Down", "Down", "Return"],
}


def care(game, turn):
    stats = game.stats()
    if stats["hungry"] < 70:
        what = "hungry"
    elif stats["nastr"] < 70:
        what = "nastr" if turn % 2 else "nastr2"
    elif stats["health"] < 45:
        what = "health"
    else:
        return False
    from_bar(game, *CARE[what])
    wait_for("the menus to close after care", lambda: not game.open_menus(), 5, game)
    return True


def only_open(game, *paths):
    return sorted(game.open_menus()) == sorted(paths)


def lessons_menu_alone(game, taken):
    wait_for(f"{LEARN} open for lesson {taken + 1}", lambda: only_open(game, (LEARN,)), 5, game)
    # A submenu opened beneath it would show within a moment.
    if not holds(lambda: only_open(game, (LEARN,)), 0.3):
        raise Failure(f"{LEARN} opened with {game.open_menus()} for lesson {taken + 1}")


def wait_on_bar(game, unlocked):
    """The cooldown ends with the bar on the grey "Обучать"; the bar keeps it."""
    from_bar(game, "Right", "Right", "Right")
    wait_for("the bar on Обучать", lambda: game.bar_item() == LEARN, 5, game)
    wait_for("the cooldown's end", lambda: driver.enabled(game.item(LEARN)), 30, game)
    if game.bar_item() != LEARN:
        raise Failure(f"the bar left Обучать as the cooldown ended: {game.bar_item()!r}")
    key("Right")
    wait_for("Right to reach Развлечения", lambda: game.bar_item() == "Развлечения", 5, game)
    key("Left", "Down")
    unlocked["on the bar"] += 1


def wait_in_menu(game, unlocked):
    """The cooldown ends with "Развлечения" open; Left then opens "Обучать"."""
    from_bar(game, "Right", "Right", "Right", "Right", "Down")
    wait_for("Развлечения open", lambda: only_open(game, ("Развлечения",)), 5, game)
    wait_for("the cooldown's end", lambda: driver.enabled(game.item(LEARN)), 30, game)
    if not only_open(game, ("Развлечения",)):
        raise Failure(f"the menus changed as the cooldown ended: {game.open_menus()}")
    key("Left")
    unlocked["in a menu"] += 1


def speed_up(game):
    """"Настройки ..." by keys, "Двойная скорость" ticked with Space, closed by its close box."""
    for close in range(SPEED_UPS):
        from_bar(game, "Down", "Down", "Down", "Down", "Return")
        dialog = game.box("the settings dialog")
        if close == 0:
            key("Tab", "Tab", "Tab", "Tab", "Tab", "space")
            switch = driver.find(dialog, "check box", "Двойная скорость")
            wait_for("Двойная скорость ticked", lambda: driver.state(switch, "CHECKED"), 5, game)
        driver.close_window("Настройки")
        wait_for("the settings dialog to close", lambda: driver.gone(dialog), 5, game)


def main():
    with driver.Game(sys.argv[1]) as game:
        wait_for("the window active", lambda: driver.state(game.frame, "ACTIVE"), 10, game)
        speed_up(game)
        started = time.monotonic()
        unlocked = {"on the bar": 0, "in a menu": 0}
        cared = 0
        for taken, lesson in enumerate(LESSONS):
            path = (LEARN,) + lesson
            while care(game, cared):
                cared += 1
            know = game.stats()["know"]
            if driver.enabled(game.item(LEARN)):
                from_bar(game, "Right", "Right", "Right", "Down")
            elif taken % 2:
                wait_in_menu(game, unlocked)
            else:
                wait_on_bar(game, unlocked)
            lessons_menu_alone(game, taken)
            if not game.reachable(*path):
                raise Failure(f"{' › '.join(path)} is not open for lesson {taken + 1}")
            key(*lesson_keys(lesson))
            wait_for(f"knowledge {know + 4} after {' › '.join(lesson)} (lesson {taken + 1})",
                     lambda: game.stats()["know"] == min(100, know + 4), 5, game)
            wait_for("the menus to close", lambda: not game.open_menus(), 5, game)
            wait_for("Обучать locked for the cooldown",
                     lambda: not driver.enabled(game.item(LEARN)), 5, game)
            if game.boxes():
                raise Failure(f"a box opened: {driver.text_of(game.boxes()[-1])!r}")
        stats = game.stats()
        log(f"24 lessons by keys in {time.monotonic() - started:.0f} s, cooldowns ended "
            f"{unlocked['on the bar']} times on the bar and {unlocked['in a menu']} times in a "
            f"menu, {cared} care commands; age {stats['age']}, knowledge {stats['know']}")
        spent = [p for p in {(LEARN,) + lesson for lesson in LESSONS}
                 if driver.enabled(game.item(*p))]
        if spent:
            raise Failure(f"still open after their second taking: {sorted(spent)}")
        for menu in [(PC,), (PC, "Программирование"), (PC, "Взлом")]:
            if not driver.enabled(game.item(LEARN, *menu)):
                raise Failure(f"{' › '.join(menu)} closed again")


if __name__ == "__main__":
    sys.exit(driver.run(main))
