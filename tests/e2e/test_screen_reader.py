# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# A blind player's game: keys only, under a window manager, with Orca saying what is there.
"""Plays the built game by keys with Orca running, and checks from Orca's debug log that it
spoke what a sighted player sees: a grey lesson as unavailable, a gauge by its caption with
its new value, the colour bars by their letters, the name field by its hint, every line of
the about box, the credits and an outcome.

    /usr/bin/python3 test_screen_reader.py <zorbik binary>
"""

import sys

import driver
import screen_reader
from screen_reader import heard, keys

GREYED = ("grayed", "unavailable", "dimmed")



def play(game, orca):
    # The menu bar, then down the lessons onto the grey "Знания по ПК".
    mark = orca.mark()
    game.keys("F10")
    orca.hear("Файл", heard("Файл"), mark)
    mark = orca.mark()
    keys("Right", "Right", "Right", "Down")
    # An item that opens a submenu says so.
    said = orca.hear("Основные знания as opening a submenu", heard("Основные знания collapsed"),
                     mark)
    driver.log(f"submenu entry: {said}")
    mark = orca.mark()
    keys("Down")
    said = orca.hear("Знания по ПК as unavailable",
                     lambda s: any("Знания по ПК" in line and any(g in line for g in GREYED)
                                   for line in s), mark)
    driver.log(f"grey lesson: {said}")

    # Into "Основные знания" and Left out again: the reader is back on its entry.
    keys("Up", "Right")
    orca.hear("Читать", heard("Читать"), mark)
    mark = orca.mark()
    keys("Left")
    said = orca.hear("Основные знания after Left", heard("Основные знания"), mark)
    driver.log(f"back from a submenu: {said}")

    # Choosing Enter on the grey item starts nothing and opens nothing.
    keys("Down")
    orca.hear("Знания по ПК again", heard("Знания по ПК"), mark)
    keys("Return", "Right")
    if not driver.holds(lambda: game.item("Обучать", "Знания по ПК") and not any(
            driver.showing(game.popup(*path)) for path in [("Обучать", "Знания по ПК")]), 0.5):
        raise driver.Failure("the grey submenu opened")
    keys("Escape", "Escape", "Escape")
    # The last Escape leaves the bar: an F10 before it would only end the bar's keyboard mode.
    driver.wait_for("the menus to close and the bar to let go",
                    lambda: not game.open_menus() and game.bar_item() is None, 5, game)

    # Tea by keys: Сытость is heard with its new value.
    driver.log(f"after Чай: {screen_reader.hear_tea(game, orca, 'Сытость')}")

    # The name dialog: the field is named by its hint.
    mark = orca.mark()
    game.keys("F10", "Down", "Return")
    name_box = game.box("the name dialog")
    orca.hear("the name dialog's OK", heard("OK push button"), mark)
    mark = orca.mark()
    keys("Tab")
    said = orca.hear("the name field", heard("Имя питомца"), mark)
    driver.log(f"name field: {said[-2:]}")
    keys("Return")
    driver.wait_for("the name dialog to close", lambda: driver.gone(name_box), 10, game)

    # "Настройки ...": the three colour bars are R, G and B.
    mark = orca.mark()
    game.keys("F10", "Down", "Down", "Down", "Down", "Return")
    settings = game.box("the settings dialog")
    orca.hear("Настройки", heard("Настройки"), mark)
    orca.hear("the first check box", heard("check box"), mark)
    for letter in ("R", "G", "B"):
        mark = orca.mark()
        keys("Tab")
        said = orca.hear(f"the {letter} bar",
                         lambda s, letter=letter: any(line.startswith(letter + " ")
                                                      or line == letter for line in s), mark)
        driver.log(f"colour bar: {said}")
    driver.close_window("Настройки")
    driver.wait_for("the settings to close", lambda: driver.gone(settings), 10, game)

    # The about box reads every line under its name.
    mark = orca.mark()
    game.keys("F10", "Left", "Down", "Return")
    about = game.box("the about box")
    said = orca.hear("the about box with its version",
                     lambda s: heard("О программе")(s) and heard("Версия 1.4")(s)
                     and heard("zorbik.example.com")(s), mark)
    driver.log(f"about box: {said}")
    keys("Return")
    driver.wait_for("the about box to close", lambda: driver.gone(about), 10, game)

    # The credits are read as the window opens.
    mark = orca.mark()
    game.keys("F10", "Left", "Down", "Down", "Return")
    credits = game.box("the credits")
    said = orca.hear("the credits' first line", heard("Тарвелин :"), mark)
    driver.log(f"credits: {said}")
    keys("Return")
    driver.wait_for("the credits to close", lambda: driver.gone(credits), 10, game)

    # A save is heard, and nothing new shows.
    mark = orca.mark()
    game.keys("F10", "Down", "Down", "Return")
    question = game.box("the save question")
    keys("Return")
    driver.wait_for("the save question to close", lambda: driver.gone(question), 10, game)
    said = orca.hear("the save", heard("Игра записана."), mark)
    driver.log(f"save: {[line for line in said if 'записана' in line]}")
    if game.boxes():
        raise driver.Failure(f"the save showed a box: {driver.text_of(game.boxes()[-1])!r}")

    # The status bar, read again on asking: each gauge once, with its caption and value, and
    # whether lessons and walks are open.
    mark = orca.mark()
    game.keys("Insert+KP_Enter", "Insert+KP_Enter")
    # Orca says the bar's own text first and its gauges after: wait for the last of them. The
    # latest notice, read with the text, and an aging tick's own notice may name gauges too.
    captions = list(driver.GAUGES)[:8]  # the Russian captions

    def read_out(said):
        return [line.split("Последнее:")[0] for line in said
                if not line.startswith("notification")]

    said = orca.hear("the status bar", lambda s: heard("Можно гулять.")(s) and all(
        heard(caption + " ")(read_out(s)) for caption in captions), mark)
    status = next(line for line in said if "Можно гулять." in line)
    driver.log(f"status bar: {status}")
    read = read_out(said)
    for caption in captions:
        if sum(line.count(caption + " ") for line in read) != 1:
            raise driver.Failure(f"the status bar said {caption} other than once: {said}")

    # "Закончить": the outcome is read.
    mark = orca.mark()
    game.keys("F10", "Down", "Down", "Down", "Down", "Down", "Return")
    said = orca.hear("the outcome", heard(" вырос"), mark, timeout=30)
    driver.log(f"outcome: {[line for line in said if 'вырос' in line]}")
    mark = orca.mark()
    keys("Return")
    said = orca.hear("the verdict", lambda s: any(
        "Программист" in line and "вырос" not in line for line in s), mark, timeout=30)
    driver.log(f"verdict: {said}")
    keys("Return")
    if game.wait_exit() != 0:
        raise driver.Failure(f"the game exited with status {game.process.returncode}")


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: test_screen_reader.py <zorbik binary>")
    screen_reader.play_with_orca(sys.argv[1], play)
    print("Orca heard the grey lesson, Сытость, R G B, the name field, the about box, "
          "the credits, the save, the status bar and the outcome")


if __name__ == "__main__":
    sys.exit(driver.run(main))
