# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# A blind player waits out the cooldowns in the menus, with Orca saying what time changes.
"""Plays by keys with Orca running, the rules' timers at 8 times the speed, and checks from
Orca's debug log that it says: a question box opened from a menu; a gauge turning red as a
warning; a new lesson opened; the end of the walk's cooldown; the grey "Обучать" on the menu
bar; the end of the learning cooldown while the bar is on it, after which the bar still
answers the arrows and "Обучать" opens alone; and the window again after a command.

    /usr/bin/python3 test_screen_reader_timers.py <zorbik binary>
"""

import sys

import driver
import screen_reader
from screen_reader import heard, keys
from test_screen_reader import GREYED

SPEED_UPS = 3  # aging and the walk every 6.25 s, the learning cooldown 18.75 s



def prepared(game):
    # Read once already, so the next reading opens "Писать"; the mood a step above red.
    driver.write_save(game.data_home, Hungry=100, Health=100, Nastr=34, Read=1)


def play(game, orca):
    # "Загрузить": the question opened from the menu is read, and the game loads.
    mark = orca.mark()
    game.keys("F10", "Down", "Down", "Down", "Return")
    question = game.box("the load question")
    said = orca.hear("the load question", heard("Загрузить игру ?"), mark)
    driver.log(f"question from a menu: {said}")
    keys("Return")
    driver.wait_for("the game loaded", lambda: game.stats()["hungry"] == 100, 10, game)
    driver.wait_for("the question to close", lambda: driver.gone(question), 10, game)

    # The first aging tick after the settings turns the mood red; on a busy machine it may
    # come while they are still being closed.
    before_red = orca.mark()
    for close in range(SPEED_UPS):
        game.keys("F10", "Down", "Down", "Down", "Down", "Return")
        settings = game.box("the settings dialog")
        if close == 0:
            # Tab to the switch, hear its name, then Space, as a player who listens does.
            # When Orca is behind the keys it moves its focus there without a word; the
            # player then asks where they are (KP_Enter).
            switch = driver.find(settings, "check box", "Двойная скорость")
            mark = orca.mark()
            keys("Tab", "Tab", "Tab", "Tab", "Tab")
            driver.wait_for("the keys on Двойная скорость",
                            lambda: driver.state(switch, "FOCUSED"), 5, game)
            try:
                orca.hear("Двойная скорость", heard("Двойная скорость"), mark)
            except driver.Failure:
                driver.log("Orca named no switch after the Tabs; asked where am I")
                mark = orca.mark()
                keys("KP_Enter")
                orca.hear("Двойная скорость on KP_Enter", heard("Двойная скорость"), mark)
            keys("space")
            driver.wait_for("Двойная скорость ticked",
                            lambda: driver.state(switch, "CHECKED"), 5, game)
        driver.close_window("Настройки")
        driver.wait_for("the settings to close", lambda: driver.gone(settings), 10, game)

    # That tick's notice warns.
    said = orca.hear("the mood's warning", heard("Внимание! Настроение 29%."), before_red,
                     timeout=20)
    driver.log(f"gauge turning red: {[line for line in said if 'Внимание' in line]}")
    for _ in range(4):  # "Поле чудес" cheers it up again, at a pace Orca keeps up with
        mark = orca.mark()
        game.keys("F10", "Right", "Right", "Right", "Right", "Down", "Right", "Down", "Return")
        orca.hear("the mood after Поле чудес", heard("notification"), mark)
        driver.wait_for("the menus to close", lambda: not game.open_menus(), 5, game)

    # The second "Читать" opens "Писать"; then the window has the focus again. Orca says
    # where F10 came to rest before the rest is typed, or it takes the menus for keys typed
    # ahead and never leaves the window, which then has nothing to come back to.
    mark = orca.mark()
    game.keys("F10")
    orca.hear("Файл after F10", heard("Файл"), mark)
    keys("Right", "Right", "Right", "Down", "Right", "Return")
    said = orca.hear("the new lesson", heard("Открыт новый урок: Писать."), mark)
    driver.log(f"new lesson: {[line for line in said if 'Писать' in line]}")
    if not heard("Zorbik frame")(said):
        raise driver.Failure(f"Orca did not go back to the window after Читать: {said}")
    driver.log(f"after a command: {[line for line in said if 'frame' in line]}")

    # A walk, and its cooldown's end.
    mark = orca.mark()
    game.keys("F10", "Right", "Right", "Right", "Right", "Down", "Down", "Return")
    said = orca.hear("the walk open again", heard("Снова можно гулять."), mark, timeout=20)
    driver.log(f"walk cooldown over: {[line for line in said if 'гулять' in line]}")

    # The grey "Обучать" on the bar is heard as such; its cooldown ends there.
    mark = orca.mark()
    game.keys("F10", "Right", "Right", "Right")
    said = orca.hear("the grey Обучать on the bar",
                     lambda s: any(line.startswith("Обучать") and any(g in line for g in GREYED)
                                   for line in s), mark)
    driver.log(f"grey menu on the bar: {said}")
    mark = orca.mark()
    said = orca.hear("the learning cooldown's end", heard("Снова можно обучать."), mark,
                     timeout=30)
    driver.log(f"learning cooldown over: {[line for line in said if 'обучать' in line]}")
    mark = orca.mark()
    keys("Right")
    said = orca.hear("Развлечения after the cooldown's end", heard("Развлечения"), mark)
    driver.log(f"Right after the cooldown's end: {said}")
    mark = orca.mark()
    keys("Left", "Down")
    said = orca.hear("Обучать opening on Основные знания", heard("Основные знания"), mark)
    driver.log(f"Обучать opened: {said}")
    if not driver.holds(lambda: game.open_menus() == [("Обучать",)], 0.5):
        raise driver.Failure(f"Обучать opened with {game.open_menus()}")
    if heard("expanded")(orca.since(mark)):
        raise driver.Failure(f"a submenu opened with Обучать: {orca.since(mark)}")
    keys("Escape", "Escape")
    driver.wait_for("the menus to close", lambda: not game.open_menus(), 5, game)


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: test_screen_reader_timers.py <zorbik binary>")
    screen_reader.play_with_orca(sys.argv[1], play, before_start=prepared)
    print("Orca heard the question, the warning, the new lesson, both cooldowns' ends and the "
          "grey Обучать, and the bar answered the keys after the cooldown")


if __name__ == "__main__":
    sys.exit(driver.run(main))
