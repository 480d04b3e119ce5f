# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# An assistive-technology client reads the main window, its menu and gauges, and plays a command.
"""Reads a running Zorbik over AT-SPI the way a screen reader does.

    /usr/bin/python3 check_main_window.py <zorbik binary>
Starts the game on a display and bus of its own and stops it at the end. Exit status 0 when
every check holds.
"""

import os
import re
import sys
import time

from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
import driver  # noqa: E402
from driver import children, enabled, role  # noqa: E402

# The gauges as the game starts, in window order (captions are their accessible names).
START_GAUGES = [
    ("Вес", 10),
    ("Сытость", 50),
    ("Знания", 0),
    ("Здоровье", 90),
    ("Лень", 30),
    ("Настроение", 50),
    ("Доброта", 100),
    ("Выращен на", 0),
]

# The menu as the game starts: (name, enabled, submenu); "-" is a separator.
ON, OFF = True, False
START_MENU = [
    ("Файл", ON, [
        ("Имя хакера", ON, None), ("Сохранить", ON, None), ("Загрузить", ON, None),
        ("Настройки ...", ON, None), ("-", None, None), ("Закончить", ON, None),
        ("-", None, None), ("Выход", ON, None),
    ]),
    ("Кушать", ON, [
        ("Есть", ON, [("Курица", ON, None), ("Салат", ON, None), ("Мороженное", ON, None)]),
        ("Пить", ON, [("Сок", ON, None), ("Чай", ON, None)]),
    ]),
    ("Лечить", ON, [("Дома", ON, None), ("У доктора", ON, None)]),
    ("Обучать", ON, [
        ("Основные знания", ON, [("Читать", ON, None), ("Писать", OFF, None)]),
        ("Знания по ПК", OFF, [
            ("ОС", ON, [("DOS", ON, None), ("Windows", OFF, None)]),
            ("Программирование", OFF, [
                ("Basic", ON, None), ("C++", ON, None), ("Delphi", ON, None),
                ("Assembler", ON, None),
            ]),
            ("Взлом", OFF, [
                ("Паролей", ON, None), ("Сетей", ON, None), ("Банковских систем", ON, None),
                ("Internet", ON, None),
            ]),
        ]),
    ]),
    ("Развлечения", ON, [
        ("Смотреть ТВ", ON, [
            ("Чемпионат F1", ON, None), ("Поле чудес", ON, None),
            ('Передача "Компьютер"', ON, None), ("Боевик", ON, None),
        ]),
        ("Гулять", ON, None),
        ("Играть в Quake II", ON, None),
    ]),
    ("Наказать", ON, [("Запереть в темном сарае", ON, None)]),
    ("?", ON, [("О программе", ON, None), ("Авторы", ON, None)]),
]


failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, file=sys.stderr)
    return condition


def pump(seconds):
    """Lets accessibility events reach their listeners while we wait."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def gauge_values(game):
    return {gauge.name: gauge.queryValue().currentValue for gauge in game.gauges.values()}


def read_menu(menu):
    """The submenu under a menu item (or the items of the menu bar) as START_MENU spells it."""
    items = []
    for node in children(menu):
        if role(node) == "separator":
            items.append(("-", None, None))
        elif role(node) == "menu item":
            popups = [c for c in children(node) if role(c) == "popup menu"]
            items.append((node.name, enabled(node), read_menu(popups[0]) if popups else None))
    return items


def compare_menus(expected, actual, where=""):
    names = [name for name, _, _ in expected]
    actual_names = [name for name, _, _ in actual]
    if not check(names == actual_names, f"menu {where or 'bar'} reads {actual_names}, not {names}"):
        return
    for (name, on, submenu), (_, actual_on, actual_submenu) in zip(expected, actual):
        path = f"{where} › {name}" if where else name
        if on is not None:
            check(on == actual_on, f"menu item {path} is {'enabled' if actual_on else 'disabled'}, "
                                   f"should be {'enabled' if on else 'disabled'}")
        if submenu is not None or actual_submenu is not None:
            compare_menus(submenu or [], actual_submenu or [], path)


def run(game):
    import pyatspi

    # In window order, which is the order of START_GAUGES.
    gauges = [n for n in driver.descendants(game.frame) if role(n) == "progress bar"]
    read = [(g.name, g.queryValue().currentValue) for g in gauges]
    check(read == [(name, float(value)) for name, value in START_GAUGES],
          f"gauges read {read}, not {START_GAUGES}")
    for gauge in gauges:
        value = gauge.queryValue()
        check((value.minimumValue, value.maximumValue) == (0.0, 100.0),
              f"gauge {gauge.name} spans {value.minimumValue}..{value.maximumValue}")
        check(bool(gauge.description), f"gauge {gauge.name} has no description (its hint)")

    compare_menus(START_MENU, read_menu(game.menubar))

    # A screen reader shows the stats; it must not be able to set them behind the rules' back.
    satiety = game.gauges["hungry"]
    try:
        satiety.queryValue().currentValue = 80.0
    except GLib.Error:
        pass
    pump(0.3)
    check(satiety.queryValue().currentValue == 50.0, "writing the Сытость gauge changed it")

    # Each gauge is labelled by the caption above it, inside the panel a screen reader reads
    # as the pet's status bar.
    for gauge in gauges:
        labels = [target for relation in gauge.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
        check([label.name for label in labels] == [gauge.name],
              f"gauge {gauge.name} is labelled by {[label.name for label in labels]}")
        check(role(gauge.parent) == "status bar",
              f"gauge {gauge.name} lies in a {role(gauge.parent)}, not the status bar")
    news = next((n for n in driver.descendants(game.frame) if role(n) == "notification"), None)
    check(news is not None, "no notification for the gauges' news")
    clock = next((n for n in driver.descendants(game.frame)
                  if role(n) == "label" and re.fullmatch(r"\d\d:\d\d:\d\d", n.name or "")), None)
    check(clock is not None, "no label reads the time")

    changed = set()
    appeared = []

    def on_value(event):
        if event.source is not None:
            changed.add(event.source.name)

    def on_showing(event):
        if event.detail1 and event.source is not None and role(event.source) == "notification":
            appeared.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    # An aging tick (every 50 s) that comes between the reading and the tea changes the
    # gauges too; then the tea is tried again, as the next tick is 50 s away.
    for attempt in (1, 2):
        changed.clear()
        appeared.clear()
        before = gauge_values(game)
        driver.act(game.item("Кушать", "Пить", "Чай"))
        expected = dict(before)
        expected["Сытость"] += 1
        expected["Настроение"] += 1
        try:
            driver.wait_for("Сытость and Настроение up by one, or an aging tick",
                            lambda: gauge_values(game) == expected
                            or gauge_values(game)["Выращен на"] != before["Выращен на"],
                            60, game)
        except driver.Failure:
            pass
        if gauge_values(game)["Выращен на"] == before["Выращен на"] or attempt == 2:
            break
        print(f"an aging tick came with the tea (attempt {attempt}); once more")
    check(gauge_values(game) == expected,
          f"after Чай the gauges read {gauge_values(game)}, not {expected}")
    news_said = f"Сытость {expected['Сытость']:.0f}%. Настроение {expected['Настроение']:.0f}%."
    # The events that carry it may come after the values are read.
    driver.wait_for("the value changes and the news on the bus",
                    lambda: pump(0.02) or ({"Сытость", "Настроение"} <= changed and appeared),
                    30, game)
    check({"Сытость", "Настроение"} <= changed,
          f"value-change events came for {sorted(changed)}, not Сытость and Настроение")
    check(appeared == [news_said], f"the news appeared as {appeared}, not [{news_said!r}]")
    pyatspi.Registry.deregisterEventListener(on_value, "object:property-change:accessible-value")
    pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")

    check_menu_keys(game)
    check_dialogs(game)


def check_menu_keys(game):
    """The keys stop on the grey "Знания по ПК", and Left out of a submenu puts the reader
    back on its entry: the focus events a screen reader follows."""
    import pyatspi
    focused = []

    def on_focus(event):
        if event.detail1 and event.source is not None:
            focused.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    try:
        def hear(name):
            pump(0.1)
            return focused and focused[-1] == name

        driver.key("F10", "Right", "Right", "Right", "Down")
        driver.wait_for("Основные знания focused", lambda: hear("Основные знания"), 10, game)
        driver.key("Down")
        driver.wait_for("Знания по ПК focused", lambda: hear("Знания по ПК"), 10, game)
        grey = game.item("Обучать", "Знания по ПК")
        check(not enabled(grey), "Знания по ПК is not grey")
        driver.key("Up", "Right")
        driver.wait_for("Читать focused", lambda: hear("Читать"), 10, game)
        driver.key("Left")
        try:
            driver.wait_for("Основные знания focused again", lambda: hear("Основные знания"),
                            10, game)
        except driver.Failure:
            check(False, f"after Left the reader is on {focused[-1:]}, not Основные знания")
        driver.key("Escape", "Escape", "Escape")
        driver.wait_for("the menus to close", lambda: not game.open_menus(), 5, game)
    finally:
        pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")


def labelled_by(node):
    import pyatspi
    return [relation.getTarget(i).name for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())]


def check_dialogs(game):
    """The dialogs name every control and give the reader every text."""
    driver.act(game.item("Файл", "Настройки ..."), wait=False)
    settings = game.box("the settings dialog")
    bars = [n for n in driver.descendants(settings) if role(n) == "scroll bar"]
    check([(b.name, labelled_by(b)) for b in bars] == [(c, [c]) for c in "RGB"],
          f"the colour bars read {[(b.name, labelled_by(b)) for b in bars]}")
    driver.close_window("Настройки")
    driver.wait_for("the settings to close", lambda: driver.gone(settings), 10, game)

    driver.act(game.item("Файл", "Имя хакера"), wait=False)
    name_box = game.box("the name dialog")
    fields = [n.name for n in driver.descendants(name_box) if role(n) == "text"]
    check(fields == ["Имя питомца"], f"the name dialog's fields are named {fields}")
    game.press(name_box, "OK")

    driver.act(game.item("?", "О программе"), wait=False)
    about = game.box("the about box")
    check(about.name == "О программе", f"the about box is called {about.name!r}")
    texts = [n.name for n in driver.descendants(about) if role(n) in ("label", "static")]
    check(len(texts) == 1 and "\nВерсия 1.4\n" in texts[0] and "zorbik.example.com" in texts[0],
          f"the about box reads {texts}")
    game.press(about, "OK")

    driver.act(game.item("?", "Авторы"), wait=False)
    credits = game.box("the credits")
    lines = credits.description.split("\n")
    check(len(lines) == 13 and lines[0].strip() == "Тарвелин :",
          f"the credits describe themselves as {lines}")
    game.press(credits, "OK")


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: check_main_window.py <zorbik binary>")
    with driver.Game(sys.argv[1]) as game:
        run(game)
        game.close()
        if game.process.returncode not in (0, -15):
            check(False, f"the game exited with status {game.process.returncode}")
    if failures:
        raise driver.Failure(f"{len(failures)} accessibility check(s) failed")
    print("main window, menu tree, gauges and dialogs read over AT-SPI; Чай raised Сытость and "
          "Настроение and made the news; the keys reach the grey lesson and come back on Left")


if __name__ == "__main__":
    sys.exit(driver.run(main))
