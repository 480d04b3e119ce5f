# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# The keyboard plays a command; a locked submenu opens for neither mouse nor keyboard; and a
# screen reader's press cannot run a command that is locked or start one under a box.
"""
    /usr/bin/python3 tests/e2e/test_input_paths.py <zorbik binary>
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import Failure, holds, key, log, wait_for  # noqa: E402

LEARN = "Обучать"
PC = (LEARN, "Знания по ПК")
# What no aging tick touches, so any change is the command's.
UNAGED = ("know", "health", "len", "kind", "ves")


def unaged(stats):
    return {stat: stats[stat] for stat in UNAGED}


def keyboard_plays_tea(game):
    before = game.stats()
    game.keys("F10")
    wait_for("F10 to put the menu bar on Файл",
             lambda: driver.state(game.item("Файл"), "FOCUSED"), 5, game)
    if game.open_menus():
        raise Failure(f"F10 opened {game.open_menus()}")
    key("Right", "Down")
    wait_for("Кушать open", lambda: driver.showing(game.popup("Кушать")), 5, game)
    key("Down", "Right")
    wait_for("Пить open", lambda: driver.showing(game.popup("Кушать", "Пить")), 5, game)
    key("Down", "Return")
    wait_for("Чай's +1 satiety and mood", lambda: (
        game.stats()["hungry"] == before["hungry"] + 1
        and game.stats()["nastr"] == before["nastr"] + 1), 5, game)
    if game.stats()["health"] != before["health"]:
        raise Failure("the keys chose Сок, not Чай")
    wait_for("the menus to close", lambda: not game.open_menus(), 5, game)
    log("F10, Right, Down, Down, Right, Down, Enter played Чай")


def locked_submenu_stays_shut(game):
    locked = game.item(*PC)
    if driver.enabled(locked):
        raise Failure("Знания по ПК is open at the start")
    # The mouse: a click on the grey entry, and the pointer resting on it.
    driver.click(game.item(LEARN))
    wait_for("Обучать open", lambda: driver.showing(game.popup(LEARN)), 5, game)
    driver.click(locked)
    if not holds(lambda: not driver.showing(game.popup(*PC)), 1.0):
        raise Failure("the mouse opened the locked Знания по ПК")
    key("Escape", "Escape")
    wait_for("the menus to close", lambda: not game.open_menus(), 5, game)
    # The keyboard: Down stops on the grey entry, where Right and Enter open nothing; Up and
    # Right open the one above it.
    game.keys("F10", "Right", "Right", "Right", "Down")
    wait_for("Обучать open", lambda: driver.showing(game.popup(LEARN)), 5, game)
    key("Down")
    wait_for("the keys on Знания по ПК", lambda: driver.state(locked, "FOCUSED"), 5, game)
    # Up after them: once it has moved the keys to Основные знания, Right and Enter have been
    # handled too, and had they opened the grey entry, Up would have moved inside it.
    key("Right", "Return", "Up")
    wait_for("the keys back on Основные знания", lambda: driver.state(
        game.item(LEARN, "Основные знания"), "FOCUSED"), 5, game)
    if not driver.showing(game.popup(LEARN)) or driver.showing(game.popup(*PC)):
        raise Failure("the keyboard opened the locked Знания по ПК, or left Обучать")
    key("Right")
    wait_for("Основные знания open",
             lambda: driver.showing(game.popup(LEARN, "Основные знания")), 5, game)
    key("Escape", "Escape", "Escape")
    wait_for("the menus to close", lambda: not game.open_menus(), 5, game)
    log("the locked Знания по ПК opened for neither the mouse nor the keys")


def screen_reader_cannot_cheat(game):
    before = unaged(game.stats())
    for path in [PC + ("ОС", "DOS"), (LEARN, "Основные знания", "Писать")]:
        driver.act(game.item(*path))
        if unaged(game.stats()) != before:
            raise Failure(f"pressing the locked {' › '.join(path)} changed {game.stats()}")
    game.choose("Файл", "Выход")
    question = game.box("the exit question")
    for path in [("Развлечения", "Смотреть ТВ", "Боевик"), (LEARN, "Основные знания", "Читать"),
                 ("Файл", "Закончить")]:
        driver.act(game.item(*path))
    if unaged(game.stats()) != before or game.stats()["age"] == 100:
        raise Failure(f"presses under the exit question changed {game.stats()}")
    if len(game.boxes()) != 1:
        raise Failure("a second box opened over the exit question")
    game.press(question, "Нет")
    # The same press goes through when the rules allow it.
    hungry = game.stats()["hungry"]
    driver.act(game.item("Кушать", "Пить", "Чай"))
    wait_for("Чай pressed over the bus", lambda: game.stats()["hungry"] == hungry + 1, 5, game)
    log("presses over the bus on locked items and under a box changed nothing")


def main():
    with driver.Game(sys.argv[1]) as game:
        keyboard_plays_tea(game)
        locked_submenu_stays_shut(game)
        screen_reader_cannot_cheat(game)
        game.choose("Файл", "Выход")
        game.press(game.box("the exit question"), "Да", ends_game=True)


if __name__ == "__main__":
    sys.exit(driver.run(main))
