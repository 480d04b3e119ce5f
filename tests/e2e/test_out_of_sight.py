# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# Out of sight and back: the clock is right the moment it can be seen again.
"""The game covered by another window, then on another workspace, then minimised, each for
a few seconds (it sleeps meanwhile; `make bench` counts that). Brought back just after a
second has begun, its clock must show a new time at once, well before the next second, and
go on ticking after. Sped up, the pet ages meanwhile.

    /usr/bin/python3 tests/e2e/test_out_of_sight.py <zorbik binary>
"""

import ctypes
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import Failure, log, wait_for  # noqa: E402
from test_lessons import speed_up  # noqa: E402

AWAY_S = 2.5  # long enough for a clock that slept to be seconds behind
# A busy machine may be slow to show the new time within the second; a clock that slept
# shows it late every time, so a round that came too late is played again.
ROUNDS = 3


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


class Screen:
    """Reads the screen straight from the X server: a screenshot tool takes too long to
    tell one second from the next."""

    def __init__(self):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                     ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                     ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise Failure("cannot open the X display")
        self.root = self.x.XDefaultRootWindow(self.display)

    def pixels(self, x, y, width, height):
        image = self.x.XGetImage(self.display, self.root, x, y, width, height,
                                 0xFFFFFFFFFFFFFFFF, 2)  # all planes, ZPixmap
        if not image:
            return b""  # off the screen: a window still coming back
        try:
            return ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
        finally:
            self.x.XFree(image.contents.data)
            self.x.XFree(image)

    def close(self):
        self.x.XCloseDisplay(self.display)


SCREEN = None


def clock_pixels(window):
    """The screen under the clock: the bottom left of the client area, below the pet."""
    area = driver.client_area(window)
    if area is None:
        return b""
    x, y, _, height = area
    return SCREEN.pixels(x, y + height - 32, 110, 28)


def changed(window, image):
    """Whether the clock shows something other than image (and can be read at all)."""
    now = clock_pixels(window)
    return bool(now) and now != image


def just_after_a_second():
    """Waits until 100 ms into the next second of the wall clock."""
    time.sleep(1 - (time.time() % 1) + 0.1)


def away_and_back(game, window, how, hide, show):
    """Brought back 100 ms into a second, a clock that slept and was not set again shows the
    old time until a tick of its own, at the next second or after; one set on coming back
    shows the new time within the second it came back in."""
    for attempt in range(1, ROUNDS + 1):
        first = clock_pixels(window)
        wait_for("the clock to tick", lambda: changed(window, first), 3, game)
        before = clock_pixels(window)
        hide()
        aged = game.stats()
        time.sleep(AWAY_S)
        # The pet goes on aging out of sight: a tick that falls while away is seen while away.
        wait_for(f"aging while {how}", lambda: game.stats() != aged, 10, game)
        just_after_a_second()
        show()
        back = time.time()
        next_second = int(back) + 1
        wait_for(f"the clock to change, {how}", lambda: changed(window, before), 5, game)
        seen = time.time()  # the change came before this
        if seen < next_second:
            now = clock_pixels(window)
            wait_for(f"the clock ticking again, {how}", lambda: changed(window, now), 2, game)
            log(f"{how}: the new time {(seen - back) * 1000:.0f} ms after coming back, "
                f"and ticking (round {attempt})")
            return
        log(f"{how}: round {attempt} saw the new time only {(seen - back) * 1000:.0f} ms after "
            f"coming back {(back % 1) * 1000:.0f} ms into a second")
    raise Failure(f"{how}: the clock showed the time it stopped at until the next second, "
                  f"{ROUNDS} times")


def main():
    global SCREEN
    SCREEN = Screen()
    with driver.Game(sys.argv[1]) as game:
        speed_up(game, most=3)  # aging every 6.25 s: seen while away, and no starving
        window = driver.game_windows(game.process.pid)[0]
        with driver.XDisplay() as x:
            width, height = x.screen_size()
        cover = subprocess.Popen(["xlogo", "-geometry", f"{width}x{height}+0+0"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            covering = wait_for("the covering window", lambda: subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--class", "xlogo"],
                capture_output=True, text=True).stdout.split(), 10)[0]
            driver.xdotool("windowminimize", "--sync", covering)
            driver.xdotool("windowactivate", "--sync", str(window))

            def cover_it():
                driver.xdotool("windowactivate", "--sync", covering)
                driver.xdotool("windowsize", "--sync", covering, width, height)
                driver.xdotool("windowmove", "--sync", covering, 0, 0)

                def over_the_game():
                    cx, cy, cw, ch = driver.client_area(int(covering))
                    gx, gy, gw, gh = driver.client_area(window)
                    return cx <= gx and cy <= gy and cx + cw >= gx + gw and cy + ch >= gy + gh
                wait_for("the game covered", over_the_game, 5, game)

            def uncover():
                driver.xdotool("windowminimize", "--sync", covering)

            away_and_back(game, window, "covered", cover_it, uncover)
        finally:
            cover.terminate()
            cover.wait()
        away_and_back(game, window, "on another workspace",
                      lambda: driver.xdotool("set_desktop", "1"),
                      lambda: driver.xdotool("set_desktop", "0"))
        away_and_back(game, window, "minimised",
                      lambda: driver.xdotool("windowminimize", "--sync", str(window)),
                      lambda: driver.xdotool("windowactivate", "--sync", str(window)))
        if game.process.poll() is not None:
            raise Failure(f"the game exited with {game.process.returncode}")


if __name__ == "__main__":
    sys.exit(driver.run(main))
