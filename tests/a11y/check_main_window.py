# An assistive-technology client reads the main window, its menu and gauges, and plays a command.
"""Reads a running Zorbik over AT-SPI the way a screen reader does.

    /usr/bin/python3 check_main_window.py <zorbik binary>
Starts the game on a display and bus of its own and stops it at the end. Exit status 0 when
every check holds.
"""

import os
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

CHANGE_TIMEOUT = 5.0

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

    changed = set()

    def on_value(event):
        if event.source is not None:
            changed.add(event.source.name)

    pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
    before = gauge_values(game)
    check(time.monotonic() - game.started < 40,
          "start-up took so long that the 50 s aging tick may spoil the values")
    driver.act(game.item("Кушать", "Пить", "Чай"))

    expected = dict(before)
    expected["Сытость"] += 1
    expected["Настроение"] += 1
    try:
        driver.wait_for("Сытость and Настроение up by one",
                        lambda: gauge_values(game) == expected, CHANGE_TIMEOUT, game)
    except driver.Failure:
        check(False, f"after Чай the gauges read {gauge_values(game)}, not {expected}")
    pump(0.3)
    check({"Сытость", "Настроение"} <= changed,
          f"value-change events came for {sorted(changed)}, not Сытость and Настроение")
    pyatspi.Registry.deregisterEventListener(on_value, "object:property-change:accessible-value")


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
    print("main window, menu tree and gauges read over AT-SPI; Чай raised Сытость and Настроение")


if __name__ == "__main__":
    sys.exit(driver.run(main))
