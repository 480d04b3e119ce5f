# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
"""Drives a built Zorbik the way a player does, for the end-to-end tests, the accessibility
check, the soak and the bench.

Each run gets an X server of its own (Xvfb) with a window manager on it, as on a desktop
(openbox; ZORBIK_E2E_WM=xfwm4, mutter or none chooses another), and a session bus of its own,
so runs may go side by side. Under a window manager the plays also check what it does with
the windows: each is centred on the screen, frame included, and the main window offers no
maximise. Places on screen are read from the accessibility tree (AT-SPI);
the pointer and the keys are real X input (XTest, through xdotool). Accessible actions are
there too, for what a screen reader does; a player's test uses them only to show that they
cannot get round the rules.

Needs Debian's python3 (/usr/bin/python3, which sees python3-pyatspi), xvfb, dbus,
at-spi2-core, xdotool and openbox.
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
# The gauges by their captions, in Russian and in English.
GAUGES = {"Вес": "ves", "Сытость": "hungry", "Знания": "know", "Здоровье": "health",
          "Лень": "len", "Настроение": "nastr", "Доброта": "kind", "Выращен на": "age",
          "Weight": "ves", "Satiety": "hungry", "Knowledge": "know", "Health": "health",
          "Laziness": "len", "Mood": "nastr", "Kindness": "kind", "Grown up": "age"}
SAVE_TEMPLATE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                             "data", "save", "zorbik-save.reg")


class Failure(Exception):
    pass


def log(text):
    print(text, flush=True)


# However short a step's own limit, a busy machine gets this long before it fails: a limit
# only ever ends a wait that has already gone wrong, so a long one costs nothing.
STEP_LIMIT = float(os.environ.get("ZORBIK_E2E_STEP_LIMIT", "60"))


def wait_for(what, probe, timeout=10.0, game=None, interval=0.02):
    """Polls until probe() gives something true and returns it; fails after the timeout, or
    STEP_LIMIT when that is longer, saying what it waited for."""
    timeout = max(timeout, STEP_LIMIT)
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


def _within(probe, seconds):
    """Whether probe() comes true within the seconds (a step that may be taken again)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if probe():
                return True
        except Exception:  # the tree is being rebuilt; look again
            pass
        time.sleep(0.02)
    return False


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
            # -noreset: a server resets as its last client goes, and refuses the next one
            # while it does; the test's first look may be that last client.
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-br",
             "-nolisten", "tcp", "-noreset"],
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
            name = ":" + number.decode().strip()
            if _takes_clients(name, server):
                return server, name
            problem = [f"{name} was named but took no client"]
            server.kill()
            server.wait()
            continue
        server.kill()
        _, errors = server.communicate()
        problem = errors.decode(errors="replace").strip().splitlines()[-1:] or ["no output"]
    raise Failure(f"Xvfb did not start in {attempts} attempts: {problem[0]}")


def _takes_clients(name, server, timeout=15):
    """Whether the display named takes a client: on a busy machine a first connection has
    been seen to fail just after Xvfb named its display."""
    x = _xlib()
    deadline = time.monotonic() + timeout
    while server.poll() is None and time.monotonic() < deadline:
        display = x.XOpenDisplay(name.encode())
        if display:
            x.XCloseDisplay(display)
            return True
        time.sleep(0.1)
    return False


# The window managers a run may use, started as on a desktop session without one.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    # Xfce's settings come over a session bus, so xfwm4 gets one of its own.
    "xfwm4": ["dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"],
    # As Xfce starts it: a compositor redirects every window, so none is ever told it is covered.
    "xfwm4-compositing": ["dbus-run-session", "--", "xfwm4", "--compositor=on",
                          "--sm-client-disable"],
    "mutter": ["mutter", "--x11", "--replace", "--sm-disable"],
}
_WM_RUNNING = "ZORBIK_E2E_WM_RUNNING"


def window_manager():
    """The window manager this run has on its display, or None under bare Xvfb."""
    return os.environ.get(_WM_RUNNING) or None


def start_window_manager(display, name, env=None):
    """Starts the window manager on the display and waits until it manages windows (it has
    set _NET_SUPPORTING_WM_CHECK on the root window). Without env it runs in ours, off the
    session bus."""
    if name not in WINDOW_MANAGERS:
        raise Failure(f"no window manager {name!r}; one of {', '.join(WINDOW_MANAGERS)} or none")
    if not shutil.which(name.split("-")[0]):
        raise Failure(f"{name} is missing; run scripts/install-deps")
    if env is None:
        env = dict(os.environ)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    # Not on the accessibility bus: a window manager that started one would name it on the
    # root window, where the game's readers would look first.
    env = dict(env, DISPLAY=display, NO_AT_BRIDGE="1", GTK_A11Y="none")
    manager = subprocess.Popen(WINDOW_MANAGERS[name], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        with XDisplay(display) as x:
            wait_for(f"{name} to manage the screen",
                     lambda: manager.poll() is None and x.property(x.root, "_NET_SUPPORTING_WM_CHECK"),
                     30)
    except Failure:
        manager.kill()
        manager.wait()
        raise
    return manager


class Display:
    """An X server of our own on a free display, with the named window manager on it, or
    bare (a black root and no window manager) when there is none."""

    def __init__(self, manager_name=None, env=None):
        self.server, self.name = start_xvfb()
        self.manager = None
        # A key is pressed and released by xdotool in one go; on a busy machine the release
        # may still come late enough for the server to repeat the key, a step too far.
        with XDisplay(self.name) as x:
            x.x.XAutoRepeatOff(x.display)
            x.x.XSync(x.display, 0)
        if manager_name:
            try:
                self.manager = start_window_manager(self.name, manager_name, env)
            except Failure:
                self.close()
                raise

    def close(self):
        if self.manager:
            _stop_group(self.manager)
        self.server.terminate()
        self.server.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def run(main, timeout=600):
    """Runs main() inside a display and a session bus of its own; returns the exit status.
    The script runs itself a second time, inside dbus-run-session, for that."""
    if os.environ.get(_INNER):
        try:
            return main() or 0
        except Failure as failure:
            log(f"FAIL: {failure}")
            return 1
    wm = os.environ.get("ZORBIK_E2E_WM", "openbox")
    try:
        screen = Display(None if wm == "none" else wm)
    except Failure as failure:
        log(f"FAIL: {failure}")
        return 1
    env = dict(os.environ, DISPLAY=screen.name, **{_INNER: "1"})
    if screen.manager:
        env[_WM_RUNNING] = wm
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
        screen.close()
    return status


def stop(process, grace=10):
    """Ends a process that may still run: asked first, killed after the grace seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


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


def key_by_key(*names):
    """Each key on its own, at the pace a listening player types."""
    for name in names:
        key(name)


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


def window_titled(title, timeout=STEP_LIMIT):
    """Waits for a window of that title on screen and gives its id (the first, if several)."""
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                f"^{title}$"], capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"no window titled {title!r} within {timeout:.0f} s") from None
    if found.returncode != 0 or not found.stdout.split():
        raise Failure(f"no window titled {title!r}: {found.stderr.strip()}")
    return found.stdout.split()[0]


def shown_windows(pid):
    """The process's windows on screen, with a window manager or without, in two sorted
    lists: its windows (the main one, boxes) and its popups (a window for each menu open,
    tool-tips), which pass the window manager by. What a popup says it is cannot tell: Qt
    marks a menu shown again as a plain window."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True).stdout.split()
    windows, popups = [], []
    with XDisplay() as x:
        for window in sorted(map(int, found)):
            popup = x.override_redirect(window)
            if popup is not None:
                (popups if popup else windows).append(window)
    return windows, popups


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True)


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
                ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("screen", ctypes.c_void_p)]


def _xlib():
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XGetAtomName.restype = ctypes.c_void_p
    x.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
        ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
    x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                        ctypes.c_int, ctypes.c_int, ctypes.c_void_p,
                                        ctypes.c_void_p, ctypes.c_void_p]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                       ctypes.POINTER(_WindowAttributes)]
    x.XSetErrorHandler.restype = ctypes.c_void_p
    x.XAutoRepeatOff.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    return x


_X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
    lambda display, event: 0)  # a window that closed while it was read is simply gone


class XDisplay:
    """A connection to the X server, to read what the window manager made of the windows."""

    def __init__(self, name=None):
        self.x = _xlib()
        self.x.XSetErrorHandler(ctypes.cast(_X_ERROR_HANDLER, ctypes.c_void_p))
        self.display = self.x.XOpenDisplay(name.encode() if name else None)
        if not self.display:
            raise Failure(f"cannot open the X display {name or os.environ.get('DISPLAY')}")
        self.root = self.x.XDefaultRootWindow(self.display)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.x.XCloseDisplay(self.display)

    def screen_size(self):
        return self.x.XDisplayWidth(self.display, 0), self.x.XDisplayHeight(self.display, 0)

    def property(self, window, name):
        """A property's 32-bit items as a list, or None when the window has none."""
        atom = self.x.XInternAtom(self.display, name.encode(), 1)
        if not atom:
            return None
        kind, size, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        if self.x.XGetWindowProperty(self.display, window, atom, 0, 4096, 0, 0, kind, size,
                                     count, after, data) != 0 or not kind.value:
            return None
        try:
            if size.value != 32:
                return list(ctypes.string_at(data, count.value * size.value // 8))
            return list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value])
        finally:
            self.x.XFree(data)

    def override_redirect(self, window):
        """Whether the window passes the window manager by (a menu, a tool-tip); None once
        it is gone."""
        attributes = _WindowAttributes()
        if not self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return None
        return bool(attributes.override_redirect)

    def atom_name(self, atom):
        text = self.x.XGetAtomName(self.display, atom)
        try:
            return ctypes.string_at(text).decode()
        finally:
            self.x.XFree(text)

    def frame(self, window):
        """Where the window is on the screen with the frame the window manager gave it, as
        x, y, width, height; None once it is gone."""
        ints = [ctypes.c_uint() for _ in range(4)]
        root, x, y, child = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        if not self.x.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(x),
                                   ctypes.byref(y), *map(ctypes.byref, ints)):
            return None
        if not self.x.XTranslateCoordinates(self.display, window, self.root, 0, 0,
                                            ctypes.byref(x), ctypes.byref(y),
                                            ctypes.byref(child)):
            return None
        left, right, top, bottom = self.property(window, "_NET_FRAME_EXTENTS") or (0, 0, 0, 0)
        return (x.value - left, y.value - top, ints[0].value + left + right,
                ints[1].value + top + bottom)


def client_area(window):
    """Where the window's own area is on the screen, as x, y, width, height; None once gone."""
    with XDisplay() as x:
        frame = x.frame(window)
        if frame is None:
            return None
        left, right, top, bottom = x.property(window, "_NET_FRAME_EXTENTS") or (0, 0, 0, 0)
    return frame[0] + left, frame[1] + top, frame[2] - left - right, frame[3] - top - bottom


def game_windows(pid):
    """The game's windows that the window manager manages (not menus, not tool-tips)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True).stdout.split()
    with XDisplay() as x:
        return [int(w) for w in found if x.property(int(w), "WM_STATE")]


def off_centre(window):
    """How far the window's frame is from the middle of the screen, as (dx, dy), or None
    when it is centred (to the pixel, which rounding of odd sizes allows)."""
    with XDisplay() as x:
        frame = x.frame(window)
        if frame is None:
            return None
        width, height = x.screen_size()
    dx = (frame[0] + frame[2] / 2) - width / 2
    dy = (frame[1] + frame[3] / 2) - height / 2
    return None if abs(dx) <= 1 and abs(dy) <= 1 else (dx, dy)


# Beside its title a title bar holds the window's icon and up to three buttons.
TITLE_BAR_REST = 100


def title_width(title):
    """How wide a title is in the bold 10-point face the window managers' themes draw titles
    in, as ImageMagick measures it (not as the game does)."""
    measured = subprocess.run(
        ["convert", "-font", "DejaVu-Sans-Bold", "-pointsize", "10", "-density", "96",
         "label:" + title.replace("\\", "\\\\").replace("%", "%%"), "-format", "%w", "info:"],
        capture_output=True, text=True)
    if measured.returncode != 0 or not measured.stdout.strip().isdigit():
        raise Failure(f"cannot measure the title {title!r}: {measured.stderr.strip()}")
    return int(measured.stdout)


def cut_titles(pid):
    """The game's framed windows too narrow for the window manager to show their whole title,
    as {title: (width, needed)}; a window without a title bar (a thin frame) is left out."""
    cut = {}
    with XDisplay() as x:
        for window in game_windows(pid):
            extents = x.property(window, "_NET_FRAME_EXTENTS")
            name = x.property(window, "_NET_WM_NAME")
            frame = x.frame(window)
            if not extents or extents[2] < 10 or not name or frame is None:
                continue
            title = bytes(name).decode(errors="replace")
            width = frame[2] - extents[0] - extents[1]
            needed = title_width(title) + TITLE_BAR_REST
            if width < needed:
                cut[title] = (width, needed)
    return cut


def allowed_actions(window):
    """The actions the window manager offers for the window (_NET_WM_ALLOWED_ACTIONS), short
    names: MOVE, MINIMIZE, MAXIMIZE_HORZ ..."""
    with XDisplay() as x:
        atoms = x.property(window, "_NET_WM_ALLOWED_ACTIONS")
        if atoms is None:
            return None
        return {x.atom_name(a).removeprefix("_NET_WM_ACTION_") for a in atoms}


# --- the accessibility tree ----------------------------------------------------------------

def _pyatspi():
    import pyatspi
    return pyatspi


def _answered(call, attempts=3):
    """A busy game may miss the bus's time for one answer (NoReply): ask it again."""
    for attempt in range(attempts):
        try:
            return call()
        except Exception as error:
            if not any(word in str(error) for word in ("NoReply", "Timeout was reached")) \
                    or attempt == attempts - 1:
                raise


def children(node):
    return _answered(lambda: [child for child in node if child is not None])


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def role(node):
    return _answered(node.getRoleName)


def state(node, name):
    pyatspi = _pyatspi()
    return _answered(node.getState).contains(getattr(pyatspi, "STATE_" + name))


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


def find(node, kind, name=None):
    """The first node under node of that role (and name, if given), or None."""
    return next((n for n in descendants(node) if role(n) == kind
                 and (name is None or n.name == name)), None)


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

def proc_status(pid, field):
    """A size from /proc/<pid>/status (VmRSS, VmHWM ...), in bytes."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) * 1024
    raise Failure(f"no {field} for process {pid}")


def throwaway_home(work):
    """HOME, the XDG folders and a private runtime folder, all under work (made if missing),
    as environment settings: the game run with them never touches the player's own."""
    home = os.path.join(work, "home")
    env = {"HOME": home, "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
           "XDG_CONFIG_HOME": os.path.join(home, ".config"),
           "XDG_CACHE_HOME": os.path.join(home, ".cache"),
           "XDG_RUNTIME_DIR": os.path.join(work, "runtime")}
    os.makedirs(env["XDG_DATA_HOME"], exist_ok=True)
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    return env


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
    """One run of the game, in a throw-away home, read over AT-SPI. It speaks Russian, in
    which the plays name what they choose and read, unless env sets LANGUAGE."""

    def __init__(self, binary, env=None, before_start=None, focus=True):
        self.work = tempfile.mkdtemp(prefix="zorbik-e2e-")
        home = throwaway_home(self.work)
        self.data_home = home["XDG_DATA_HOME"]
        if before_start:
            before_start(self)
        self.env = dict(os.environ, **home, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                        QT_QPA_PLATFORM="xcb", LANGUAGE="ru")
        self.env.update(env or {})
        pyatspi = _pyatspi()
        pyatspi.Registry.getDesktop(0)  # the accessibility bus is up before the game
        self.log_path = os.path.join(self.work, "game.log")
        self._log = open(self.log_path, "w")
        self.process = subprocess.Popen([os.path.abspath(binary)], env=self.env, cwd=home["HOME"], stdout=self._log,
                                        stderr=subprocess.STDOUT)
        self.started = time.monotonic()
        self.app = wait_for("the game on the accessibility bus", self._application, 60,
                            self)
        self.frame = wait_for("the main window", self._frame, 30, self)
        self.menubar = wait_for("the menu bar", lambda: find(self.frame, "menu bar"), 10, self)
        self.items = {}
        self._collect(self.menubar, ())
        self.gauges = wait_for("eight gauges", self._gauges, 10, self)
        # Keys go to the window that has the input focus; a click on the window gives it.
        wait_for("the pet picture on screen", lambda: centre(self.frame), 10, self)
        # Placed by the window manager when the game is an X client (not so on Wayland).
        self.placed = bool(window_manager() and self.env.get("DISPLAY"))
        if self.placed:
            self.check_main_window()
        if focus:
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

    def check_main_window(self):
        """What the window manager made of the main window: centred with its frame, and no
        maximise offered (a fixed size, and no maximise box)."""
        main = wait_for("the main window managed", lambda: game_windows(self.process.pid), 15,
                        self)[0]
        self.wait_centred()
        actions = wait_for(f"{window_manager()}'s actions for the main window",
                           lambda: allowed_actions(main), 10, self)
        for unwanted in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"):
            if unwanted in actions:
                raise Failure(f"{window_manager()} offers {unwanted} for the main window: "
                              f"{sorted(actions)}")
        for wanted in ("MINIMIZE", "CLOSE", "MOVE"):
            if wanted not in actions:
                raise Failure(f"{window_manager()} offers no {wanted} for the main window: "
                              f"{sorted(actions)}")

    def wait_centred(self, timeout=10):
        """Waits until every window of the game on screen is centred, frame included."""
        def placed():
            windows = game_windows(self.process.pid)
            return windows and not any(off_centre(w) for w in windows)
        try:
            wait_for("the windows centred", placed, timeout, self)
        except Failure:
            places = {w: off_centre(w) for w in game_windows(self.process.pid)}
            raise Failure(f"not centred on the screen (window: off by dx, dy): {places}")

    def check_running(self, what):
        if self.process.poll() is not None:
            raise Failure(f"the game exited with status {self.process.returncode} while "
                          f"waiting for {what}")

    def wait_active(self):
        """Until the main window is the active one, as it is again a moment after a box."""
        wait_for("the main window to have the keys", lambda: state(self.frame, "ACTIVE"), 10,
                 self)

    def keys(self, *names):
        """Keys for the main window, pressed as a player presses them: once it has the keys.
        When a box closes, the window manager hands them back a moment later, and a key
        pressed before then goes nowhere."""
        self.wait_active()
        key_by_key(*names)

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
        stop(self.process)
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

    def bar_item(self):
        """The menu bar's current item, as a screen reader is told of it, or None."""
        return next((n.name for n in children(self.menubar)
                     if role(n) == "menu item" and state(n, "FOCUSED")), None)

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

    def _on_screen(self, window, node):
        """Where to click on a node of one of the game's windows. Under a window manager Qt's
        idea of where an unframed window is may be its place inside the frame (0, 0), so the
        node's place within its window comes from the accessibility tree and the window's
        place from the X server."""
        place = wait_for(f"a place on screen for {node.name!r}", lambda: centre(node), 5)
        if not self.placed:
            return place
        pyatspi = _pyatspi()
        outer = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        areas = [a for a in map(client_area, game_windows(self.process.pid))
                 if a and a[2:] == (outer.width, outer.height)]
        if len(areas) != 1:
            return place
        return areas[0][0] + place[0] - outer.x, areas[0][1] + place[1] - outer.y

    def box(self, what="a box", timeout=15):
        """Waits for a box over the main window; under a window manager, checks that it is
        centred and wide enough for its whole title."""
        found = wait_for(what, lambda: (self.boxes() or [None])[-1], timeout, self)
        # The player answers it by keys once it has them.
        wait_for(f"{what} to have the keys", lambda: state(found, "ACTIVE"), timeout, self)
        if self.placed:
            self.wait_centred()
            cut = cut_titles(self.process.pid)
            if cut:
                raise Failure(f"{window_manager()} cuts titles short (title: width, needed): "
                              f"{cut}")
        return found

    # playing, with the pointer

    def choose(self, *path):
        """Opens each menu on the path with a click and clicks the item at its end."""
        # As the keys, a click lands well once the window is active again after a box: a
        # menu opened before then closes as the activation goes round.
        if not self.boxes():
            self.wait_active()
        for depth in range(1, len(path)):
            opened = lambda d=depth: showing(self.popup(*path[:d]))  # noqa: E731
            click(self.item(*path[:depth]))
            # A click that came while the bar was still settling from the last command may
            # open nothing; with no menu open a while later, the item is clicked again.
            if depth == 1 and not _within(opened, 15) and not self.open_menus():
                log(f"{path[0]} did not open on a click; clicked again")
                click(self.item(path[0]))
            wait_for(f"{' › '.join(path[:depth])} open", opened, 5, self)
        target = self.item(*path)
        wait_for(f"{' › '.join(path)} on screen", lambda: showing(target), 5, self)
        click(target)
        wait_for("the menus to close", lambda: not self.open_menus(), 5, self)

    def press(self, box, caption, ends_game=False):
        """Clicks a box's button; with ends_game, the game must then exit cleanly."""
        button = find(box, "push button", caption)
        if button is None:
            raise Failure(f"no {caption!r} in the box saying {text_of(box)!r}")
        if self.placed:
            self.wait_centred()  # where the window manager has put it for good
        click_at(*self._on_screen(box, button))
        if ends_game:
            if self.wait_exit() != 0:
                raise Failure(f"the game exited with status {self.process.returncode}")
            return
        wait_for(f"the box to close after {caption!r}", lambda: gone(box), 10, self)
