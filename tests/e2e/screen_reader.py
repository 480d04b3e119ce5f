# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
"""A screen reader for the plays: Orca on the play's own display and bus, speaking through
speech-dispatcher and espeak-ng into a null audio output, with its debug log as the record
of what it said. The play's window manager places and focuses the windows, as on a desktop.

Needs Debian's orca, speech-dispatcher, speech-dispatcher-espeak-ng (espeak-ng), libao's null
driver (in libao4) and openbox.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

import driver

# Orca's own launcher refuses to start while any other Orca of this user runs (it looks for
# the process name), and its --replace would kill that one. This one starts Orca's main()
# without either, and keeps its process name, so plays on other displays go on side by side.
# Its debug log is written line by line, so the play can read it as Orca speaks.
_LAUNCHER = """
import builtins, runpy, sys
launcher = runpy.run_path('/usr/bin/orca', run_name='orca_launcher')
main = launcher['main']
main.__globals__['otherOrcas'] = lambda: []
main.__globals__['setProcessName'] = lambda name: None
main.__globals__['open'] = lambda path, mode='r': builtins.open(path, mode, buffering=1)
sys.argv = ['orca'] + sys.argv[1:]
sys.exit(main())
"""

_SPEECHD_CONF = """\
AudioOutputMethod "libao"
DefaultModule espeak-ng
DefaultLanguage "ru"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
LogLevel 1
"""

# An utterance ends where Orca's note of its voice begins; one of several lines goes on in
# lines indented under the first.
_SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'", re.DOTALL)
_GOES_ON = re.compile(r"\n\s+")


class Orca:
    """Orca with a home of its own; said() is everything it has spoken so far."""

    def __init__(self, work):
        self.home = os.path.join(work, "orca-home")
        config = os.path.join(self.home, ".config")
        data = os.path.join(self.home, ".local", "share")
        runtime = os.path.join(work, "orca-runtime")
        os.makedirs(os.path.join(config, "speech-dispatcher"), exist_ok=True)
        os.makedirs(data, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
            conf.write(_SPEECHD_CONF)
        with open(os.path.join(self.home, ".libao"), "w") as ao:
            ao.write("default_driver=null\n")
        self.log_path = os.path.join(work, "orca-debug.log")
        self.env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=config,
                        XDG_DATA_HOME=data, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8",
                        GTK_A11Y="atspi")
        self._out = open(os.path.join(work, "orca-output.log"), "w")
        self.process = subprocess.Popen(
            [driver.PYTHON, "-c", _LAUNCHER, "--debug", "--debug-file", self.log_path],
            env=self.env, stdout=self._out, stderr=subprocess.STDOUT)
        driver.wait_for("Orca to start", lambda: self._loaded(), 90, interval=0.2)

    def _loaded(self):
        if self.process.poll() is not None:
            raise driver.Failure(f"Orca exited with status {self.process.returncode}")
        # Ready once it has taken the game's window for the active one and set itself up
        # for the game.
        log = self._log()
        return "SPEECH OUTPUT: 'Screen reader on.'" in log and "activating script for" in log

    def _log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def said(self):
        """Every utterance so far, in order."""
        return [_GOES_ON.sub(" ", m.group(1)) for m in _SPOKEN.finditer(self._log())]

    def mark(self):
        return len(self.said())

    def since(self, mark):
        return self.said()[mark:]

    def hear(self, what, probe, mark, timeout=20.0):
        """Waits until probe(utterances since mark) holds; returns those utterances."""
        try:
            driver.wait_for(what, lambda: probe(self.since(mark)), timeout, interval=0.1)
        except driver.Failure:
            raise driver.Failure(f"Orca did not say {what}; it said {self.since(mark)}")
        return self.since(mark)

    def stop(self):
        driver.stop(self.process)
        self._out.close()


def heard(text):
    """A probe: some utterance contains text."""
    return lambda said: any(text in line for line in said)


keys = driver.key_by_key


def hear_tea(game, orca, satiety):
    """Tea by keys (the second menu, its second submenu, its second item): the satiety gauge,
    captioned satiety, is heard with its new value. An aging tick (-5) may come between reading
    it and the tea; its own notice says the value before the tea's +1, never after. Returns
    what Orca said of the gauge."""
    before = game.stats()["hungry"]
    mark = orca.mark()
    game.keys("F10", "Right", "Down", "Down", "Right", "Down", "Return")
    said = orca.hear(f"{satiety} with its new value",
                     lambda s: heard(f"{satiety} {before + 1}%")(s) or
                     heard(f"{satiety} {before - 5 + 1}%")(s), mark)
    return [line for line in said if satiety in line]


def play_with_orca(binary, play, before_start=None, env=None):
    """Runs play(game, orca) with Orca on the game (env as for driver.Game); on a failure
    Orca's debug log is kept."""
    # Orca follows the focus, which needs a window manager even where the run has none.
    wm = None
    if not driver.window_manager():
        wm = driver.start_window_manager(os.environ["DISPLAY"], "openbox")
    try:
        with driver.Game(binary, before_start=before_start, env=env) as game:
            orca = Orca(game.work)
            try:
                play(game, orca)
            except driver.Failure:
                kept = tempfile.mkdtemp(prefix="zorbik-orca-")
                shutil.copy(orca.log_path, kept)
                driver.log(f"Orca's debug log kept in {kept}")
                raise
            finally:
                orca.stop()
    finally:
        if wm:
            driver.stop(wm)
