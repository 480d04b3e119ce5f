# An assistive-technology client reads the main window, its menu and gauges, and plays a command.
"""Reads a running Zorbik over AT-SPI the way a screen reader does.

Run inside a session bus with accessibility on, on an X display, with Debian's python3:
    dbus-run-session -- /usr/bin/python3 check_main_window.py <zorbik binary>
Starts the game itself and stops it at the end. Exit status 0 when every check holds.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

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

STARTUP_TIMEOUT = 20.0
CHANGE_TIMEOUT = 5.0

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, file=sys.stderr)
    return condition


def children(node):
    return [child for child in node if child is not None]


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def enabled(node):
    return node.getState().contains(pyatspi.STATE_ENABLED)


def pump(seconds):
    """Lets events reach their listeners while we wait."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(what, probe, timeout, game):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if game.poll() is not None:
            raise SystemExit(f"FAIL: the game exited with status {game.returncode} "
                             f"while waiting for {what}")
        try:
            found = probe()
        except GLib.Error:
            found = None  # the tree is still being built
        if found:
            return found
        pump(0.1)
    return None


def wait_or_stop(what, probe, timeout, game):
    found = wait_for(what, probe, timeout, game)
    if not found:
        raise SystemExit(f"FAIL: no {what} within {timeout:.0f} s")
    return found


def find_main_window():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app.name != "Zorbik":
            continue
        for window in children(app):
            if (window.getRole() == pyatspi.ROLE_FRAME and window.name == "Zorbik"
                    and window.getState().contains(pyatspi.STATE_SHOWING)):
                return window
    return None


def gauges(window):
    return [node for node in walk(window) if node.getRole() == pyatspi.ROLE_PROGRESS_BAR]


def gauge_values(window):
    return {gauge.name: gauge.queryValue().currentValue for gauge in gauges(window)}


def read_menu(menu):
    """The submenu under a menu item (or the items of the menu bar) as START_MENU spells it."""
    items = []
    for node in children(menu):
        role = node.getRole()
        if role == pyatspi.ROLE_SEPARATOR:
            items.append(("-", None, None))
        elif role == pyatspi.ROLE_MENU_ITEM:
            popups = [c for c in children(node) if c.getRole() == pyatspi.ROLE_POPUP_MENU]
            items.append((node.name, enabled(node), read_menu(popups[0]) if popups else None))
    return items


def menu_item(menubar, path):
    node = menubar
    for name in path:
        if node.getRole() == pyatspi.ROLE_MENU_ITEM:
            node = next(c for c in children(node) if c.getRole() == pyatspi.ROLE_POPUP_MENU)
        node = next(c for c in children(node) if c.name == name)
    return node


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
    started = time.monotonic()
    window = wait_or_stop("main window named Zorbik on the accessibility bus", find_main_window,
                          STARTUP_TIMEOUT, game)
    wait_or_stop("eight gauges", lambda: len(gauges(window)) == 8, STARTUP_TIMEOUT, game)

    read = [(g.name, g.queryValue().currentValue) for g in gauges(window)]
    check(read == [(name, float(value)) for name, value in START_GAUGES],
          f"gauges read {read}, not {START_GAUGES}")
    for gauge in gauges(window):
        value = gauge.queryValue()
        check((value.minimumValue, value.maximumValue) == (0.0, 100.0),
              f"gauge {gauge.name} spans {value.minimumValue}..{value.maximumValue}")
        check(bool(gauge.description), f"gauge {gauge.name} has no description (its hint)")

    menubar = next((n for n in walk(window) if n.getRole() == pyatspi.ROLE_MENU_BAR), None)
    if not check(menubar is not None, "the main window has no menu bar"):
        return
    compare_menus(START_MENU, read_menu(menubar))

    # A screen reader shows the stats; it must not be able to set them behind the rules' back.
    satiety = next(g for g in gauges(window) if g.name == "Сытость")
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
    tea = menu_item(menubar, ["Кушать", "Пить", "Чай"])
    action = tea.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if not check(names, "Чай has no accessible action"):
        return
    before = gauge_values(window)
    check(time.monotonic() - started < 40,
          "start-up took so long that the 50 s aging tick may spoil the values")
    action.doAction(names.index("Press") if "Press" in names else 0)

    expected = dict(before)
    expected["Сытость"] += 1
    expected["Настроение"] += 1
    if not wait_for("Сытость and Настроение up by one",
                    lambda: gauge_values(window) == expected, CHANGE_TIMEOUT, game):
        check(False, f"after Чай the gauges read {gauge_values(window)}, not {expected}")
    pump(0.3)
    check({"Сытость", "Настроение"} <= changed,
          f"value-change events came for {sorted(changed)}, not Сытость and Настроение")
    pyatspi.Registry.deregisterEventListener(on_value, "object:property-change:accessible-value")


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: check_main_window.py <zorbik binary>")
    game = subprocess.Popen([sys.argv[1]])
    try:
        run(game)
    finally:
        if game.poll() is None:
            game.terminate()
            try:
                game.wait(timeout=5)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()
        elif game.returncode != 0:
            check(False, f"the game exited with status {game.returncode}")
    if failures:
        raise SystemExit(f"{len(failures)} accessibility check(s) failed")
    print("main window, menu tree and gauges read over AT-SPI; Чай raised Сытость and Настроение")


if __name__ == "__main__":
    main()
