#!/usr/bin/env python3
"""The calculator as built, on an X server of the test's own, used as a
person would: keys clicked, one double clicked, the pointer moved over
keys, Clear, the system menu by Alt+Space, the colour switched off in the
About box, Exit, and a second start that comes up black. Each state is read
off screenshots: the word strip and every key against the built glyph
strips, the fields and the About box against the same program's drawing in
the headless host. At a magnification above 1 every screen pixel must be
one of a block of that many squared, and the unmagnified picture must
pass the same checks.

  desktop_session_test.py --program P --reference R --art DIR --scale N --work DIR
"""

import argparse
import os
import shutil
import subprocess
import sys

import pictures
from calculator_look import (ALEPH, BETH, DELETE, FINAL_KAPH, GUIMEL, HEH, KEY_OFFSETS, KEY_SIZE,
                             SHIN, SPACE, TAV, THOUSAND, TITLE, Strips, hive_colour_mode,
                             keys_difference, strip_difference)
from x_session import Timeout, XServer, end_on_signals, wait_until

# Texts the fields are expected to show, each drawn once by the reference.
TEXTS = ["", " 0 ", " 1 ", " 3 ", " 9 ", " 1009 ", " 300 ", " 0 Aleph : 1", " 1 Beth : 2",
         " 2 Guimel : 3", " 4 Heh : 5", " 21 Tav : 400", " 20 Shin : 300",
         " 1 Aleph : 1000", "Delete last letter", " 10 Kaph : 500"]

EXPECT_TIMEOUT = 20  # seconds for the screen to show a state; generous for sanitized builds
WINDOW_TIMEOUT = 30  # for a window to appear or go, a program to end


class Failure(Exception):
    pass


class Reference:
    """What the headless host draws: the layout, fields showing each text, the About box."""

    def __init__(self, program, folder):
        os.makedirs(folder, exist_ok=True)
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "ORVA_SCALE", "GDK_SCALE")}
        done = subprocess.run([program, folder] + TEXTS, env=environment,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        if done.returncode != 0:
            raise Failure(f"the headless reference failed ({done.returncode}): "
                          f"{done.stderr.decode().strip()}")
        self.rects = {}
        with open(os.path.join(folder, "layout.txt")) as layout:
            for line in layout:
                name, *numbers = line.split()
                self.rects[name] = tuple(int(n) for n in numbers)
        self.face = bytes(self.rects["face"])

        def read(name):
            with open(os.path.join(folder, name), "rb") as f:
                return pictures.read_ppm(f.read())
        self.fields = {(field, text): read(f"{field}-{n}.ppm")
                       for n, text in enumerate(TEXTS) for field in ("result", "hover")}
        self.about_opened = read("about-opened.ppm")
        self.about_clicked = read("about-clicked.ppm")

    def size(self, name):
        left, top, right, bottom = self.rects[name]
        return right - left, bottom - top


class Calculator:
    """The program on the screen: its window found the way a person would
    find it, pictures of it at the window system's own size, and its keys
    and buttons at the places the dialog gives them."""

    def __init__(self, test, program):
        self.test = test
        self.program = program
        x = test.x
        self.window = wait_until(
            f"a visible window titled {TITLE}",
            lambda: self._alive() and (x.visible_windows(name=f"^{TITLE}$") or [None])[0],
            WINDOW_TIMEOUT)
        geometry = x.geometry(self.window)
        if geometry is None:
            raise Failure("the calculator's window went as soon as it showed")
        self.left, self.top, width, height = geometry
        scale = test.scale
        self.width, self.height = width // scale, height // scale
        if (self.width * scale, self.height * scale) != (width, height) or \
                (self.width, self.height) != test.reference.size("window"):
            raise Failure(f"the window is {width} x {height} on the screen; the window system "
                          f"makes it {test.reference.size('window')} at magnification {scale}")
        self.client = test.reference.rects["client"][:2]
        # The dialog places its keys from its outer size, measured while it
        # stood at the screen's corner.
        self.origin = (self.width // 2 - 220, self.height // 2 - 193)

    def _alive(self):
        if self.program.poll() is not None:
            raise Failure(f"the program ended with status {self.program.returncode} "
                          "before its window showed")
        return True

    def key_rect(self, index):
        """A key's rectangle in the window, as (left, top, width, height)."""
        dx, dy = KEY_OFFSETS[index]
        return (self.client[0] + self.origin[0] + dx, self.client[1] + self.origin[1] + dy,
                KEY_SIZE, KEY_SIZE)

    def point(self, left, top, width, height):
        """The screen point at the centre of a rectangle of the window."""
        s = self.test.scale
        return (self.left + (left + width // 2) * s + s // 2,
                self.top + (top + height // 2) * s + s // 2)

    def control_point(self, name):
        left, top, right, bottom = self.test.reference.rects[name]
        return self.point(left, top, right - left, bottom - top)

    # What a person does

    def click_key(self, index, times=1):
        self.test.x.click(*self.point(*self.key_rect(index)), times=times)

    def move_over_key(self, index):
        self.test.x.move(*self.point(*self.key_rect(index)))

    def click(self, control):
        self.test.x.click(*self.control_point(control))

    # What a person sees, each check giving None or what is wrong

    def strip_shows(self, word, strip):
        return lambda picture: strip_difference(picture, self.client, self.test.strips, word, strip)

    def keys_show(self, strip):
        return lambda picture: keys_difference(picture, self.key_rect, self.test.strips, strip,
                                               self.test.reference.face)

    def field_shows(self, field, text):
        def check(picture):
            left, top, right, bottom = self.test.reference.rects[field]
            shown = picture.crop(left, top, right - left, bottom - top)
            wrong = pictures.first_difference(shown, self.test.reference.fields[(field, text)])
            return f"the {field} field does not show {text!r}: {wrong}" if wrong else None
        return check

    def shows(self, what, *checks):
        self.test.expect(what, self.window, *checks)

    # Its end

    def wait_for_end(self):
        try:
            status = self.program.wait(WINDOW_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program still runs {WINDOW_TIMEOUT} s after Exit")
        if status != 0:
            raise Failure(f"the program ended with status {status}")


class Session:
    def __init__(self, options):
        self.scale = options.scale
        self.work = options.work
        self.program_path = options.program
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        self.hive = os.path.join(self.work, "hive.reg")
        self.reference = Reference(options.reference, os.path.join(self.work, "reference"))
        self.strips = Strips(options.art)
        self.x = XServer(1024 * self.scale, 768 * self.scale, os.path.join(self.work, "x.log"))
        # A window manager, as on a desktop: without one SDL gives the
        # keyboard to every window it shows, popup menus too. It binds no
        # keys or buttons of its own, so Alt+Space reaches the program.
        try:
            self.x.start_window_manager(["openbox", "--config-file", options.openbox_config])
        except BaseException:
            self.x.close()
            raise
        self.shots = 0

    def close(self):
        self.x.close()

    def start(self):
        # The pointer waits in the corner, where no window of the program
        # comes, so it hovers over no key before the test moves it.
        self.x.move(0, 0)
        program = self.x.start([self.program_path], ORVA_WIN32_USER_HIVE=self.hive,
                               ORVA_SCALE=str(self.scale))
        return Calculator(self, program)

    def window_picture(self, window):
        """The window at the window system's size, or None and why not."""
        geometry = self.x.geometry(window)
        if geometry is None:
            return None, "the window has gone"
        left, top, width, height = geometry
        screen = self.x.screenshot()
        return pictures.unmagnify(screen.crop(left, top, width, height), self.scale)

    def expect(self, what, window, *checks):
        """Waits until the window's picture passes every check."""
        last = {"why": "no screenshot yet", "picture": None}

        def attempt():
            picture, why = self.window_picture(window)
            if picture is not None:
                why = next((w for w in (check(picture) for check in checks) if w), None)
            last.update(why=why, picture=picture)
            return True if why is None else None
        try:
            wait_until(what, attempt, EXPECT_TIMEOUT)
        except Timeout:
            self.shots += 1
            saved = os.path.join(self.work, f"failed-{self.shots}.png")
            if last["picture"] is not None:
                pictures.write_png(saved, last["picture"])
            else:
                pictures.write_png(saved, self.x.screenshot())
            raise Failure(f"{what}: {last['why']} (the window is in {saved})")

    def stored_colour_mode(self):
        """The ColorMode value the hive holds, or None."""
        try:
            return hive_colour_mode(self.hive)
        except ValueError as wrong:
            raise Failure(str(wrong))

    def expect_stored(self, mode, when):
        stored = self.stored_colour_mode()
        if stored != mode:
            raise Failure(f"{when}, the hive holds ColorMode {stored}, not {mode}")

    def about_box(self, calculator):
        """The About box, the program's other window of the About box's
        size, and where it is: (window, x, y)."""
        size = tuple(n * self.scale for n in self.reference.size("about"))

        def find():
            for window in self.x.visible_windows(pid=calculator.program.pid):
                geometry = self.x.geometry(window)
                if window != calculator.window and geometry and geometry[2:] == size:
                    return window, geometry[0], geometry[1]
            return None
        return wait_until("the About box", find, WINDOW_TIMEOUT)

    def other_windows(self, calculator):
        return [w for w in self.x.visible_windows(pid=calculator.program.pid)
                if w != calculator.window]

    # The session

    def run(self):
        self.first_run()
        self.second_run()

    def first_run(self):
        c = self.start()
        c.shows("the first start", c.strip_shows([], "colour"), c.keys_show("colour"),
                c.field_shows("result", ""), c.field_shows("hover", ""))
        self.expect_stored(None, "on a first start")

        def typed(word, result, hover, strip="colour"):
            c.shows(f"after {word}", c.strip_shows(word, strip), c.field_shows("result", result),
                    c.field_shows("hover", hover))

        c.click_key(ALEPH)
        typed([ALEPH], " 1 ", " 0 Aleph : 1")
        c.click_key(SPACE)
        c.click_key(BETH)
        typed([ALEPH, SPACE, BETH], " 3 ", " 1 Beth : 2")
        c.click_key(GUIMEL, times=2)
        typed([ALEPH, SPACE, BETH, GUIMEL, GUIMEL], " 9 ", " 2 Guimel : 3")
        c.click_key(THOUSAND)
        typed([ALEPH, SPACE, BETH, GUIMEL, GUIMEL, THOUSAND], " 1009 ", " 1 Aleph : 1000")
        c.click_key(DELETE)
        typed([ALEPH, SPACE, BETH, GUIMEL, GUIMEL], " 9 ", "Delete last letter")
        c.move_over_key(HEH)
        typed([ALEPH, SPACE, BETH, GUIMEL, GUIMEL], " 9 ", " 4 Heh : 5")
        c.move_over_key(TAV)
        typed([ALEPH, SPACE, BETH, GUIMEL, GUIMEL], " 9 ", " 21 Tav : 400")
        c.click("clear")
        typed([], " 0 ", " 21 Tav : 400")
        c.click_key(SHIN)
        typed([SHIN], " 300 ", " 20 Shin : 300")
        c.shows("the keys before the switch", c.keys_show("colour"))

        # The system menu, and its About item by its mnemonic.
        self.x.key("alt+space")
        wait_until("the system menu", lambda: self.other_windows(c) or None, WINDOW_TIMEOUT)
        self.x.key("a")
        box, bx, by = self.about_box(c)
        self.expect("the About box in colour mode", box, lambda p: pictures.first_difference(
            p, self.reference.about_opened))

        def in_box(name):
            left, top, right, bottom = self.reference.rects[name]
            s = self.scale
            return bx + (left + right) // 2 * s, by + (top + bottom) // 2 * s
        self.x.click(*in_box("about-color"))
        self.expect("the About box with Color cleared", box, lambda p: pictures.first_difference(
            p, self.reference.about_clicked))
        self.x.click(*in_box("about-ok"))
        wait_until("the About box to close",
                   lambda: True if box not in self.x.visible_windows(pid=c.program.pid) else None,
                   WINDOW_TIMEOUT)
        c.shows("black after the switch", c.strip_shows([SHIN], "black"), c.keys_show("black"),
                c.field_shows("result", " 300 "))
        c.move_over_key(FINAL_KAPH)
        typed([SHIN], " 300 ", " 10 Kaph : 500", "black")
        self.expect_stored(None, "before the program ends")
        c.click("exit")
        c.wait_for_end()
        self.expect_stored(0, "after the switch to black")

    def second_run(self):
        c = self.start()
        c.shows("black at the next start", c.strip_shows([], "black"), c.keys_show("black"),
                c.field_shows("result", ""), c.field_shows("hover", ""))
        c.click_key(ALEPH)
        c.shows("a black Aleph", c.strip_shows([ALEPH], "black"), c.field_shows("result", " 1 "),
                c.field_shows("hover", " 0 Aleph : 1"))
        c.click("exit")
        c.wait_for_end()
        self.expect_stored(0, "after a run without a switch")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--art", required=True)
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("--work", required=True)
    parser.add_argument("--openbox-config",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                             "openbox_rc.xml"))
    options = parser.parse_args()
    end_on_signals()
    session = None
    try:
        session = Session(options)
        session.run()
    except (Failure, Timeout, RuntimeError, subprocess.TimeoutExpired) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        if session is not None:
            session.close()
    print(f"the desktop session passed at magnification {options.scale}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
