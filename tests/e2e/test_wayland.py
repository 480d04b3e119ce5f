# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# On a Wayland desktop: through XWayland when it is there, natively without it.
"""Two sessions under Weston.

A headless Weston with XWayland, as a Wayland desktop runs it (both DISPLAY and
WAYLAND_DISPLAY set): the game must choose X, as its windows are made for a window manager
that frames and places them. The same Weston without DISPLAY: the game runs on Wayland itself.

Then Weston's X11 backend in this run's Xvfb, so that real keys reach it: with Wayland only,
the game is fed chicken from the menu bar by keys and saved, and the saved file must hold it.

Last a headless sway, which floats only a window whose least and most sizes agree (as i3
floats the game's fixed window under X): the main window must float there.

    /usr/bin/python3 tests/e2e/test_wayland.py <zorbik binary>
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import Failure, key, log, wait_for  # noqa: E402


def platform_plugin(pid):
    """The Qt platform plugin the game has loaded: xcb, wayland, or None yet. Only code mapped
    to run counts: Qt maps every plugin for a moment to read what it is."""
    try:
        with open(f"/proc/{pid}/maps") as maps:
            code = [line for line in maps if " r-xp " in line]
    except OSError:
        return None
    for name, library in (("xcb", "/libqxcb.so"), ("wayland", "/libqwayland-generic.so")):
        if any(line.rstrip().endswith(library) for line in code):
            return name
    return None


class Weston:
    """A Weston of our own: its own runtime folder and socket, XWayland if asked."""

    def __init__(self, backend, xwayland=False, env=None):
        for tool in ("weston", "Xwayland") if xwayland else ("weston",):
            if not shutil.which(tool):
                raise Failure(f"{tool} is missing; run scripts/install-deps")
        self.work = tempfile.mkdtemp(prefix="zorbik-weston-")
        self.runtime = os.path.join(self.work, "runtime")
        os.makedirs(self.runtime, mode=0o700)
        self.socket = "wayland-zorbik"
        self.log_path = os.path.join(self.work, "weston.log")
        # Keys do not repeat: a client repeats a key itself when its release has not been
        # read by the repeat delay, which a busy machine may miss.
        config = os.path.join(self.work, "weston.ini")
        with open(config, "w") as ini:
            ini.write("[keyboard]\nrepeat-rate=0\n")
        command = ["weston", f"--backend={backend}-backend.so", f"--socket={self.socket}",
                   "--idle-time=0", "--width=1024", "--height=700", f"--config={config}",
                   f"--log={self.log_path}"]
        if xwayland:
            command.append("--xwayland")
        self.env = dict(env or os.environ, XDG_RUNTIME_DIR=self.runtime)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)
        wait_for("Weston's socket", lambda: self._running() and os.path.exists(
            os.path.join(self.runtime, self.socket)), 30)
        self.x_display = None
        if xwayland:
            # Weston names the display it listens on for XWayland in its log.
            found = wait_for("Weston's XWayland display", lambda: self._running() and re.search(
                r"xserver listening on display (:\d+)", self._log()), 30)
            self.x_display = found.group(1)

    def _running(self):
        if self.process.poll() is not None:
            raise Failure(f"Weston exited with {self.process.returncode}: {self._log()[-500:]}")
        return True

    def _log(self):
        try:
            with open(self.log_path, errors="replace") as text:
                return text.read()
        except OSError:
            return ""

    def start(self, binary, data_home, **env):
        """The game as a client of this Weston; DISPLAY only when given."""
        game_env = dict(self.env, WAYLAND_DISPLAY=self.socket, XDG_DATA_HOME=data_home,
                        HOME=os.path.dirname(data_home))
        for unwanted in ("DISPLAY", "QT_QPA_PLATFORM"):
            game_env.pop(unwanted, None)
        game_env.update(env)
        return subprocess.Popen([binary], env=game_env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)

    def close(self):
        driver._stop_group(self.process)
        shutil.rmtree(self.work, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def stop(game):
    game.terminate()
    try:
        game.wait(10)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()


def chosen_platforms(binary):
    """Which platform the game takes in a Wayland session, with XWayland and without it."""
    home = tempfile.mkdtemp(prefix="zorbik-home-")
    data_home = os.path.join(home, ".local", "share")
    try:
        with Weston("headless", xwayland=True) as weston:
            for display, wanted in ((weston.x_display, "xcb"), (None, "wayland")):
                game = weston.start(binary, data_home,
                                    **({"DISPLAY": display} if display else {}))
                try:
                    def loaded():
                        if game.poll() is not None:
                            raise Failure(f"the game exited with {game.returncode}: "
                                          f"{game.stderr.read()[-500:]}")
                        return platform_plugin(game.pid)
                    got = wait_for(f"a platform chosen (DISPLAY={display})", loaded, 60)
                    if got != wanted:
                        raise Failure(f"with DISPLAY={display} the game chose {got}, not {wanted}")
                    if wanted == "xcb":
                        # Its window is an X window on XWayland, as the desktop shows it.
                        wait_for("the main window on XWayland", lambda: loaded() and subprocess.run(
                            ["xdotool", "search", "--onlyvisible", "--name", "^Zorbik$"],
                            env=dict(os.environ, DISPLAY=display), capture_output=True,
                            text=True).stdout.split(), 30)
                    log(f"DISPLAY={display or 'unset'}: {got}")
                finally:
                    stop(game)
    finally:
        shutil.rmtree(home, ignore_errors=True)


def has_keys(game):
    """Waits until Weston gives the main window the keys: when it is new, or back from a
    menu, it has them only once Weston says so, and a key before that goes nowhere."""
    wait_for("the main window to have the keys", lambda: not game.open_menus()
             and driver.state(game.frame, "ACTIVE"), 10, game)


def keys_on(game, path):
    """Whether the keys are on the menu item at the end of path (none: the menu bar left),
    the menus above it open and no other."""
    try:
        focused = [p for p, node in game.items.items() if driver.state(node, "FOCUSED")]
        deepest = max(focused, key=len) if focused else ()
        return (sorted(game.open_menus()) == [path[:depth] for depth in range(1, len(path))]
                and deepest == path)
    except Exception:  # the tree is being rebuilt; look again
        return False


def by_keys(game, steps):
    """Walks the menus by keys, each step a key and the item it leads to, and waits after each
    for the keys to be there. Weston may drop a key, or close a menu at once, when it comes
    while a menu it was asked to show is not on screen yet: a key that changed nothing is
    pressed once more, and a walk whose menus closed under it starts again from the bar."""
    for walk in (1, 2, 3):
        has_keys(game)
        start = ()
        for name, path in steps:
            key(name)
            reached = False
            for attempt in (1, 2):
                deadline = time.monotonic() + 15
                while time.monotonic() < deadline and not reached:
                    game.check_running(f"the keys on {' › '.join(path)}")
                    reached = keys_on(game, path)
                    time.sleep(0.05)
                if reached or not keys_on(game, start):
                    break
                log(f"{name} went nowhere; pressed again")
                key(name)
            if not reached:
                break
            start = path
        else:
            return
        if not keys_on(game, ()) or walk == 3:
            break
        log(f"the menus closed on the way to {' › '.join(path)}; from the bar again")
    focused = [" › ".join(p) for p, node in game.items.items() if driver.state(node, "FOCUSED")]
    raise Failure(f"the keys are not on {' › '.join(path)} after {name}: open "
                  f"{game.open_menus()}, focused {focused}")


def native_play(binary):
    """A care command and a save by keys, with Wayland only."""
    with Weston("x11") as weston:
        # Weston's output is an X window here; the keys typed into it reach its clients.
        output = wait_for("Weston's window", lambda: weston._running() and re.search(
            r"x11 output \d+x\d+, window id (\d+)", weston._log()), 30).group(1)
        # The socket by its full path, as the game has a runtime folder of its own.
        with driver.Game(binary, focus=False, env=dict(
                WAYLAND_DISPLAY=os.path.join(weston.runtime, weston.socket), DISPLAY="",
                QT_QPA_PLATFORM="")) as game:
            if platform_plugin(game.process.pid) != "wayland":
                raise Failure(f"the game runs on {platform_plugin(game.process.pid)}, not Wayland")
            subprocess.run(["xdotool", "windowactivate", "--sync", output], check=False)
            subprocess.run(["xdotool", "windowfocus", "--sync", output], check=True)
            # Weston gives a new window the keys; the pointer stays off it.
            driver.move_to(5, 5)
            before = game.stats()
            # "Кушать" › "Есть" › "Курица": F10 on "Файл", right to "Кушать", down opens it on
            # "Есть", right opens that on "Курица", Enter chooses it.
            by_keys(game, [("F10", ("Файл",)), ("Right", ("Кушать",)),
                           ("Down", ("Кушать", "Есть")), ("Right", ("Кушать", "Есть", "Курица"))])
            key("Return")
            wait_for("the chicken eaten", lambda: game.stats()["hungry"] == before["hungry"] + 10,
                     10, game)
            # "Файл" › "Сохранить", the second item, and "Да", the default button.
            by_keys(game, [("F10", ("Файл",)), ("Down", ("Файл", "Имя хакера")),
                           ("Down", ("Файл", "Сохранить"))])
            key("Return")
            question = game.box("the save question")
            if driver.text_of(question) != "Записать игру ?":
                raise Failure(f"the save asks {driver.text_of(question)!r}")
            # Weston leaves the frame to the client: the box has the game's own, its title
            # between the icon and a close box. Where the box goes is Weston's choice: it is
            # told the window the box is over (set_parent) and places it anywhere.
            width = question.queryComponent().getExtents(0).width
            needed = driver.title_width(question.name) + driver.TITLE_BAR_REST
            if width < needed:
                raise Failure(f"the save question is {width} px wide; its title "
                              f"{question.name!r} needs {needed}")
            key("Return")
            slot = os.path.join(game.data_home, "Quillon", "Zorbik", "Save.reg")
            hungry = f'"Hungry"=dword:{before["hungry"] + 10:08x}'

            def saved():
                try:
                    with open(slot, encoding="utf-8") as text:
                        return hungry in text.read().splitlines()
                except OSError:
                    return False
            wait_for("the game saved with the chicken in it", saved, 15, game)
            if game.process.poll() is not None:
                raise Failure(f"the game exited with {game.process.returncode}")
            log(f"native Wayland: chicken eaten and saved ({hungry})")


def floats_under_sway(binary):
    """The main window floats under sway rather than filling a tile."""
    if not shutil.which("sway"):
        raise Failure("sway is missing; run scripts/install-deps")
    work = tempfile.mkdtemp(prefix="zorbik-sway-")
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    config = os.path.join(work, "config")
    with open(config, "w") as text:
        text.write("output HEADLESS-1 resolution 1024x700\n")
    command = ["sway", "-c", config]
    if os.geteuid() == 0:
        # sway will not run as root; nobody runs it, and root still reaches its sockets.
        os.chown(runtime, 65534, 65534)
        os.chmod(work, 0o755)
        os.chmod(config, 0o644)
        command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", *command]
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, WLR_BACKENDS="headless",
               WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
    for unwanted in ("WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK"):
        env.pop(unwanted, None)
    sway = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    game = None
    try:
        def sockets():
            if sway.poll() is not None:
                raise Failure(f"sway exited with {sway.returncode}")
            names = os.listdir(runtime)
            ipc = [n for n in names if n.startswith("sway-ipc.")]
            wayland = [n for n in names if n.startswith("wayland-") and "." not in n]
            return (ipc[0], wayland[0]) if ipc and wayland else None
        ipc, socket = wait_for("sway's sockets", sockets, 30)
        home = os.path.join(work, "home")
        game = subprocess.Popen([binary], env=dict(
            env, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland", HOME=home,
            XDG_DATA_HOME=os.path.join(home, ".local", "share")),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def placed():
            """The main window in sway's tree: floating or tiled, its rectangle."""
            if game.poll() is not None:
                raise Failure(f"the game exited with {game.returncode} under sway")
            tree = json.loads(subprocess.run(
                ["swaymsg", "-s", os.path.join(runtime, ipc), "-t", "get_tree"],
                capture_output=True, text=True, check=True).stdout)
            found = []

            def walk(node, floating):
                if node.get("app_id") == "zorbik":
                    found.append(("floating" if floating else "tiled", node["rect"]))
                for child in node.get("nodes", []):
                    walk(child, floating)
                for child in node.get("floating_nodes", []):
                    walk(child, True)
            walk(tree, False)
            return found[0] if found else None
        how, rect = wait_for("the main window in sway's tree", placed, 30)
        if how != "floating":
            raise Failure(f"sway tiles the main window ({rect['width']}x{rect['height']})")
        log(f"sway: the main window floats ({rect['width']}x{rect['height']})")
    finally:
        if game is not None:
            stop(game)
        driver._stop_group(sway)
        shutil.rmtree(work, ignore_errors=True)


def main():
    started = time.monotonic()
    chosen_platforms(sys.argv[1])
    native_play(sys.argv[1])
    floats_under_sway(sys.argv[1])
    log(f"done in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    sys.exit(driver.run(main))
