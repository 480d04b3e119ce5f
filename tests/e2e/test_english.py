# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# A game on an English desktop: every text read in English, the pet's name where English has it.
"""Plays the built game under LANGUAGE=en with the pointer and the keys: names the pet in
"File › Hacker's name", eats a chicken by the pointer, takes "Teach › Basics › Reading" by keys,
saves, drinks a tea, loads the save back, and ends with "File › Finish", whose two boxes name
the pet in English. No Cyrillic is on screen but in no place at all.

    /usr/bin/python3 tests/e2e/test_english.py <zorbik binary>
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import Failure, key, log, wait_for  # noqa: E402

CYRILLIC = re.compile("[\u0400-\u04ff]")
NAME = "Rex"


def field_text(node):
    return node.queryText().getText(0, -1)


def no_cyrillic(game):
    """Every name and text in the game's accessibility tree, menus included, is English."""
    found = []
    for node in [game.app, *driver.descendants(game.app)]:
        try:
            texts = [node.name or "", node.description or ""]
            if driver.role(node) == "text":
                texts.append(field_text(node))
        except Exception:
            continue
        found += [t for t in texts if CYRILLIC.search(t)]
    if found:
        raise Failure(f"Russian left on screen: {found[:10]}")


def answer(game, what, text, button):
    box = game.box(what)
    if driver.text_of(box) != text:
        raise Failure(f"{what} says {driver.text_of(box)!r}, not {text!r}")
    game.press(box, button)


def play(binary):
    with driver.Game(binary, env={"LANGUAGE": "en"}) as game:
        if set(game.items) >= {("File",), ("Food", "Eat", "Chicken"), ("Help", "Credits")}:
            log("the menus are English")
        else:
            raise Failure(f"the menus are not English: {sorted(game.items)[:8]}")
        no_cyrillic(game)

        # The name, typed into its dialog over the English start name.
        game.choose("File", "Hacker's name")
        dialog = game.box("the name dialog")
        if dialog.name != "Hacker's name":
            raise Failure(f"the name dialog is titled {dialog.name!r}")
        field = driver.find(dialog, "text")
        if field_text(field) != "Programmer":
            raise Failure(f"the pet starts as {field_text(field)!r}")
        # The dialog opens on its OK; a click puts the keys in the field.
        driver.click_at(*game._on_screen(dialog, field))
        wait_for("the keys in the name field", lambda: driver.state(field, "FOCUSED"), 10, game)
        key("ctrl+a")
        driver.xdotool("type", "--delay", "30", NAME)
        wait_for("the name typed", lambda: field_text(field) == NAME, 10, game)
        game.press(dialog, "OK")

        # A care command by the pointer.
        before = game.stats()
        game.choose("Food", "Eat", "Chicken")
        wait_for("the chicken eaten", lambda: game.stats()["hungry"] >= before["hungry"] + 5,
                 10, game)

        # A lesson by keys: File, right to Teach, down onto Basics, right onto Reading.
        know = game.stats()["know"]
        game.keys("F10", "Right", "Right", "Right", "Down", "Right")
        wait_for("the keys on Reading", lambda: driver.state(
            game.item("Teach", "Basics", "Reading"), "FOCUSED"), 10, game)
        key("Return")
        wait_for("the lesson taken", lambda: game.stats()["know"] > know, 10, game)

        # Saved, changed by a tea, and loaded back.
        game.choose("File", "Save")
        answer(game, "the save question", "Save the game?", "Yes")
        saved = game.stats()
        game.choose("Food", "Drink", "Tea")
        wait_for("the tea drunk", lambda: game.stats() != saved, 10, game)
        game.choose("File", "Load")
        answer(game, "the load question", "Load the saved game?", "Yes")
        wait_for("the saved pet back", lambda: all(
            game.stats()[s] == saved[s] for s in ("know", "kind", "len", "health")), 10, game)
        no_cyrillic(game)

        # Grown up at once; the outcome check, every 10 s, shows the two boxes.
        game.choose("File", "Finish")
        box = game.box("the grown-up box", 15)
        if driver.text_of(box) != f"{NAME} has grown up":
            raise Failure(f"the grown-up box says {driver.text_of(box)!r}")
        game.press(box, "OK")
        box = game.box("the verdict", 15)
        verdict = driver.text_of(box)
        if verdict != f"{NAME} knew too little to get a job":
            raise Failure(f"the verdict says {verdict!r}")
        log(f"verdict: {verdict!r}")
        game.press(box, "OK", ends_game=True)


def main():
    play(sys.argv[1])


if __name__ == "__main__":
    sys.exit(driver.run(main))
