"""Drives a built Zorbik the way a player does, for the end-to-end tests, the accessibility
check and the soak.

Each run gets an X server of its own (Xvfb, no window manager) and a session bus of its own,
so runs may go side by side. Places on screen are read from the accessibility tree (AT-SPI);
the pointer and the keys are real X input (XTest, through xdotool). Accessible actions are
there too, for what a screen reader does; a player's test uses them only to show that they
cannot get round the rules.

Needs Debian's python3 (/usr/bin/python3, which sees python3-pyatspi), xvfb, dbus,
at-spi2-core and xdotool.
"""

import ctypes
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

PYTHON = "/usr/bin/python3"
_INNER = "ZORBIK_E2E_SESSION"
GAUGES = {"Вес": "ves", "Сытость": "hungry", "Знания": "know", "Здоровье": "health",
          "Лень": "len", "Настроение": "nastr", "Доброта": "kind", "Выращен на": "age"}
SAVE_TEMPLATE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                             "data", "save", "zorbik-save.reg")


class Failure(Exception):
    pass


def log(text):
    print(text, flush=True)


def wait_for(what, probe, timeout=10.0, game=None, interval=0.02):
    """Polls until probe() gives something true and returns it; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        if game is not None:
            game.check_running(what)
        try:
            found = probe()
        except Exception:  # the tree is being rebuilt; look again
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure(f"no {what} within {timeout:.0f} s")
        time.sleep(interval)


def holds(probe, seconds):
    """Whether probe() stays true for the whole of a short watch: the one way to see that
    something does not happen."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not probe():
            return False
        time.sleep(0.02)
    return True


# --- a display and a bus of our own --------------------------------------------------------

def start_xvfb(attempts=3):
    """Xvfb chooses a free display itself and writes its number once it takes clients."""
    problem = ""
    for _ in range(attempts):
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-br",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 15
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.5)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        if number.strip().isdigit():
            return server, ":" + number.decode().strip()
        server.kill()
        _, errors = server.communicate()
        problem = errors.decode(errors="replace").strip().splitlines()[-1:] or ["no output"]
    raise Failure(f"Xvfb did not start in {attempts} attempts: {problem[0]}")


def run(main, timeout=600):
    """Runs main() inside a display and a session bus of its own; returns the exit status.
    The script runs itself a second time, inside dbus-run-session, for that."""
    if os.environ.get(_INNER):
        try:
            return main() or 0
        except Failure as failure:
            log(f"FAIL: {failure}")
            return 1
    try:
        server, display = start_xvfb()
    except Failure as failure:
        log(f"FAIL: {failure}")
        return 1
    env = dict(os.environ, DISPLAY=display, **{_INNER: "1"})
    for unwanted in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
        env.pop(unwanted, None)
    try:
        # A session of its own (setsid), so the bus daemons go with it however it ends.
        inner = subprocess.Popen(
            ["setsid", "dbus-run-session", "--", PYTHON, os.path.abspath(sys.argv[0])]
            + sys.argv[1:], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
            text=True, bufsize=1)
        started = time.monotonic()
        for line in inner.stdout:
            # The buses' own chatter is not the report.
            if not any(noise in line for noise in ("dbus-daemon", "SpiRegistry", "dbind-WARNING", "at-spi2-registryd")):
                sys.stdout.write(line)
                sys.stdout.flush()
            if time.monotonic() - started > timeout:
                break
        try:
            status = inner.wait(timeout=max(1, timeout - (time.monotonic() - started)))
        except subprocess.TimeoutExpired:
            log(f"FAIL: not done within {timeout} s")
            status = 1
        finally:
            _stop_group(inner)
    finally:
        server.terminate()
        server.wait()
    return status


def _stop_group(process):
    try:
        os.killpg(process.pid, 15)
    except (ProcessLookupError, PermissionError):
        return
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, 9)


# --- X: the pointer, the keys, and a close box ---------------------------------------------

def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True)


def key(*names):
    """Presses and releases each key in turn, as typed (xdotool's names: F10, Down, Return)."""
    xdotool("key", "--delay", "30", *names)


def click_at(x, y):
    xdotool("mousemove", "--sync", x, y, "click", "1")


def move_to(x, y):
    xdotool("mousemove", "--sync", x, y)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def close_window(title):
    """What a close box does: WM_DELETE_WINDOW to each top-level window of that title. Under
    bare Xvfb no window has a frame, so this stands in for the click on it."""
    windows = subprocess.run(["xdotool", "search", "--name", f"^{title}$"],
                             capture_output=True, text=True).stdout.split()
    if not windows:
        raise Failure(f"no window titled {title!r} to close")
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(_XEvent)]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(None)
    if not display:
        raise Failure("cannot open the X display")
    try:
        for window in windows:
            event = _XEvent()
            event.xclient.type = 33  # ClientMessage
            event.xclient.window = int(window)
            event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
            event.xclient.format = 32
            event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
            x.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
        x.XFlush(display)
    finally:
        x.XCloseDisplay(display)


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True)


# --- the accessibility tree ----------------------------------------------------------------

def _pyatspi():
    import pyatspi
    return pyatspi


def children(node):
    return [child for child in node if child is not None]


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def role(node):
    return node.getRoleName()


def state(node, name):
    pyatspi = _pyatspi()
    return node.getState().contains(getattr(pyatspi, "STATE_" + name))


def enabled(node):
    return state(node, "ENABLED")


def showing(node):
    return state(node, "SHOWING")


def gone(window):
    try:
        return not showing(window)
    except Exception:  # already taken off the bus
        return True


def centre(node):
    pyatspi = _pyatspi()
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if box.width <= 0 or box.height <= 0:
        return None
    return box.x + box.width // 2, box.y + box.height // 2


def click(node):
    place = wait_for(f"a place on screen for {node.name!r}", lambda: centre(node), 5)
    click_at(*place)


def text_of(window):
    return "\n".join(n.name for n in descendants(window) if role(n) == "label" and n.name)


def act(node, names=("Press", "Toggle"), wait=True):
    """A screen reader's press. With wait=False it does not wait for the reply, which a
    command that opens a box sends only once the box has closed."""
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in names:
            if wait:
                actions.doAction(i)
            else:
                _send_action(node, i)
            return
    raise Failure(f"{node.name!r} has no action {names}")


_bus = None


def _send_action(node, index):
    global _bus
    from gi.repository import Gio, GLib
    if _bus is None:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                    "GetAddress", None, GLib.VariantType("(s)"),
                                    Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        _bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
    _bus.call(node.app.bus_name, node.path, "org.a11y.atspi.Action", "DoAction",
              GLib.Variant("(i)", (index,)), None, Gio.DBusCallFlags.NONE, -1, None, None,
              None)
    _bus.flush_sync(None)


# --- the game ------------------------------------------------------------------------------

def write_save(data_home, name="Программист", **values):
    """A saved game in the slot under data_home: the test data's save with some values
    changed (value names as the slot spells them: Know=85, N17=1 ...)."""
    with open(SAVE_TEMPLATE, encoding="utf-8") as template:
        lines = template.read().splitlines()
    out = []
    for line in lines:
        value = line.split("=", 1)[0].strip('"')
        if value == "Name":
            line = '"Name"="%s"' % name.replace("\\", "\\\\").replace('"', '\\"')
        elif value in values:
            line = f'"{value}"=dword:{values[value]:08x}'
        out.append(line)
    folder = os.path.join(data_home, "Quillon", "Zorbik")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Save.reg"), "w", encoding="utf-8") as slot:
        slot.write("\n".join(out) + "\n")


class Game:
    """One run of the game, in a throw-away home, read over AT-SPI."""

    def __init__(self, binary, env=None, before_start=None):
        self.work = tempfile.mkdtemp(prefix="zorbik-e2e-")
        home = os.path.join(self.work, "home")
        self.data_home = os.path.join(home, ".local", "share")
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(self.data_home)
        os.makedirs(runtime, mode=0o700)
        if before_start:
            before_start(self)
        self.env = dict(os.environ, HOME=home, XDG_DATA_HOME=self.data_home,
                        XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=runtime,
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                        **(env or {}))
        pyatspi = _pyatspi()
        pyatspi.Registry.getDesktop(0)  # the accessibility bus is up before the game
        self.log_path = os.path.join(self.work, "game.log")
        self._log = open(self.log_path, "w")
        self.process = subprocess.Popen([os.path.abspath(binary)], env=self.env, cwd=home, stdout=self._log,
                                        stderr=subprocess.STDOUT)
        self.started = time.monotonic()
        self.app = wait_for("the game on the accessibility bus", self._application, 60,
                            self)
        self.frame = wait_for("the main window", self._frame, 30, self)
        self.menubar = wait_for("the menu bar", lambda: next(
            n for n in descendants(self.frame) if role(n) == "menu bar"), 10, self)
        self.items = {}
        self._collect(self.menubar, ())
        self.gauges = wait_for("eight gauges", self._gauges, 10, self)
        # Keys go to the window that has the input focus; a click on the window gives it.
        wait_for("the pet picture on screen", lambda: centre(self.frame), 10, self)
        self.focus()

    # lifetime

    def _application(self):
        for app in children(_pyatspi().Registry.getDesktop(0)):
            if app.get_process_id() == self.process.pid:
                return app
        return None

    def _frame(self):
        return next((w for w in children(self.app)
                     if role(w) == "frame" and w.name == "Zorbik" and showing(w)), None)

    def _gauges(self):
        found = {GAUGES[n.name]: n for n in descendants(self.frame)
                 if role(n) == "progress bar" and n.name in GAUGES}
        return found if len(found) == 8 else None

    def _collect(self, node, path):
        for child in children(node):
            if role(child) == "menu item":
                here = path + (child.name,)
                self.items[here] = child
                self._collect(child, here)
            else:
                self._collect(child, path)

    def check_running(self, what):
        if self.process.poll() is not None:
            raise Failure(f"the game exited with status {self.process.returncode} while "
                          f"waiting for {what}")

    def focus(self):
        x, y, _, height = self.frame.queryComponent().getExtents(_pyatspi().DESKTOP_COORDS)
        click_at(x + 20, y + height - 6)  # the empty corner under the pet

    def wait_exit(self, timeout=30):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not exit")

    def close(self, keep=False):
        """Ends the game if it still runs; keep leaves its folder (with game.log) in place."""
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._log.close()
        if not keep:
            shutil.rmtree(self.work, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if exc[0] is not None and os.path.exists(self.log_path):
            with open(self.log_path, errors="replace") as output:
                tail = output.readlines()[-20:]
            if tail:
                log("game output:\n" + "".join(tail))
        self.close()

    # reading

    def stats(self):
        return {stat: int(round(g.queryValue().currentValue)) for stat, g in self.gauges.items()}

    def item(self, *path):
        try:
            return self.items[path]
        except KeyError:
            raise Failure(f"no menu item {' › '.join(path)}") from None

    def reachable(self, *path):
        """As the menu shows it: the item and every submenu above it enabled."""
        return all(enabled(self.items[path[:depth]]) for depth in range(1, len(path) + 1))

    def popup(self, *path):
        """The submenu that opens from a menu item."""
        return next(c for c in children(self.item(*path)) if role(c) == "popup menu")

    def open_menus(self):
        return [path for path, node in self.items.items()
                if any(role(c) == "popup menu" and showing(c) for c in children(node))]

    def boxes(self):
        """The windows open over the main one, newest last. One that closes while they are
        read is left out."""
        found = []
        for window in children(self.app):
            try:
                if role(window) != "frame" and showing(window):
                    found.append(window)
            except Exception:
                continue
        return found

    def box(self, what="a box", timeout=15):
        return wait_for(what, lambda: (self.boxes() or [None])[-1], timeout, self)

    # playing, with the pointer

    def choose(self, *path):
        """Opens each menu on the path with a click and clicks the item at its end."""
        for depth in range(1, len(path)):
            click(self.item(*path[:depth]))
            wait_for(f"{' › '.join(path[:depth])} open", lambda d=depth: showing(
                self.popup(*path[:d])), 5, self)
        target = self.item(*path)
        wait_for(f"{' › '.join(path)} on screen", lambda: showing(target), 5, self)
        click(target)
        wait_for("the menus to close", lambda: not self.open_menus(), 5, self)

    def press(self, box, caption, ends_game=False):
        """Clicks a box's button; with ends_game, the game must then exit cleanly."""
        button = next((n for n in descendants(box) if role(n) == "push button"
                       and n.name == caption), None)
        if button is None:
            raise Failure(f"no {caption!r} in the box saying {text_of(box)!r}")
        click(button)
        if ends_game:
            if self.wait_exit() != 0:
                raise Failure(f"the game exited with status {self.process.returncode}")
            return
        wait_for(f"the box to close after {caption!r}", lambda: gone(box), 10, self)
