# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# Out of sight and back: the clock is right the moment it can be seen again.
"""The game covered by another window, then on another workspace, then minimised, each for
a few seconds (it sleeps meanwhile; `make bench` counts that). Brought back just after a
second has begun, its clock must show a new time at once, well before the next second, and
go on ticking after.

    /usr/bin/python3 tests/e2e/test_out_of_sight.py <zorbik binary>
"""

import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import Failure, log, wait_for  # noqa: E402

AWAY_S = 2.5  # long enough for a clock that slept to be seconds behind


def clock_pixels(window):
    """The screen under the clock: the bottom left of the client area, below the pet."""
    x, y, _, height = driver.client_area(window)
    return subprocess.run(["import", "-window", "root", "-crop", f"110x28+{x}+{y + height - 32}",
                           "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def just_after_a_second():
    """Waits until 100 ms into the next second of the wall clock, and gives that second."""
    time.sleep(1 - (time.time() % 1) + 0.1)
    return math.floor(time.time())


def away_and_back(game, window, how, hide, show):
    """Brought back 100 ms into a second, a clock that slept and was not set again would show
    the old time until that second's tick was over; the new time on the screen before the
    second ends can only be the one set on coming back."""
    for _ in range(3):
        first = clock_pixels(window)
        wait_for("the clock to tick", lambda: clock_pixels(window) != first, 3, game)
        before = clock_pixels(window)
        hide()
        time.sleep(AWAY_S)
        second = just_after_a_second()
        show()
        while time.time() < second + 1:
            now = clock_pixels(window)
            if time.time() >= second + 1:
                break  # read too late to tell
            if now != before:
                wait_for(f"the clock ticking again, {how}", lambda: clock_pixels(window) != now,
                         2, game)
                log(f"{how}: the new time on the screen within its second, and ticking")
                return
        log(f"{how}: not told within the second; again")
    raise Failure(f"{how}: the clock showed the time it stopped at until its next second")


def main():
    with driver.Game(sys.argv[1]) as game:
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
