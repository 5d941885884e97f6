"""The calculator started on a test's X server as a person would start it,
with a settings file and a standard error of the test's own: its window
found, its colour switched in the About box from the keyboard alone, its
end awaited. Every wait has a deadline."""

import argparse
import os
import shutil
import sys

from calculator_look import hive_color_mode
from x_session import Timeout, end_on_signals, wait_until

WINDOW_TIMEOUT = 30  # for a window to appear or go, or the keyboard to reach it


class Failure(Exception):
    pass


class CalculatorRun:
    """One start of the program, until close()."""

    def __init__(self, x, program, work, name, **environment):
        self.x = x
        self.name = name
        self.hive = os.path.join(work, f"{name}.reg")
        self._errors_path = os.path.join(work, f"{name}.stderr")
        self._errors = open(self._errors_path, "wb")
        self.process = x.start([program], output=self._errors, ORVA_WIN32_USER_HIVE=self.hive,
                               **environment)
        self.window = wait_until(f"the calculator's window ({name})", self._first_window,
                                 WINDOW_TIMEOUT)

    def close(self):
        self._errors.close()

    def _first_window(self):
        if self.process.poll() is not None:
            raise Failure(f"{self.name}: the program ended with status "
                          f"{self.process.returncode} before its window showed; it said "
                          f"{self.errors()!r}")
        return (self.x.visible_windows(pid=self.process.pid) or [None])[0]

    def errors(self):
        """What the program has written on standard error so far."""
        self._errors.flush()
        with open(self._errors_path, "rb") as f:
            return f.read().decode(errors="replace")

    def others(self):
        """The program's visible windows but the calculator: its boxes and menus."""
        return [w for w in self.x.visible_windows(pid=self.process.pid) if w != self.window]

    def switch_colour(self):
        """The About box opened by Alt+Space and A (the system menu's About
        item), its Color check box reached by Tab and switched by Space, and
        the box closed by Enter, its OK: the program's setting is changed,
        to be stored when the program ends."""
        focused = self.x.focused_window
        wait_until(f"{self.name}: the calculator to have the keyboard",
                   lambda: True if focused() == self.window else None, WINDOW_TIMEOUT)
        self.x.key("alt+space")
        wait_until(f"{self.name}: the system menu", lambda: self.others() or None,
                   WINDOW_TIMEOUT)
        self.x.key("a")
        wait_until(f"{self.name}: the About box to have the keyboard",
                   lambda: True if focused() in self.others() else None, WINDOW_TIMEOUT)
        self.x.key("Tab", "space", "Return")
        wait_until(f"{self.name}: the About box to close on Enter",
                   lambda: None if self.others() else True, WINDOW_TIMEOUT)

    def wait_for_end(self, how, timeout=WINDOW_TIMEOUT):
        """The program's exit status once it has ended after `how`."""
        try:
            return wait_until(f"{self.name}: the program to end after {how}",
                              self.process.poll, timeout)
        except Timeout:
            raise Failure(f"{self.name}: the program still runs {timeout} s after {how}")

    def stored_colour(self):
        """The ColorMode the settings file holds, or None."""
        try:
            return hive_color_mode(self.hive)
        except ValueError as wrong:
            raise Failure(f"{self.name}: {wrong}")


def session_main(description, session, passed):
    """The main of a session script: --program and --work (made afresh),
    then each failure that session(program, work) returns said in a line on
    standard error, status 1 when there is any, `passed` said when not."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", required=True)
    parser.add_argument("--work", required=True)
    options = parser.parse_args()
    end_on_signals()
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    failures = session(options.program, options.work)
    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    if failures:
        return 1
    print(passed)
    return 0
