#!/usr/bin/env python3
"""The calculator as built, on an X server of the test's own, used as a
person would on one of three desktops: with no window manager, under
openbox as Debian configures it, and under openbox started only once the
calculator shows. Keys are clicked, one double clicked, the pointer moved
over keys, Clear; the system menu opened from the caption's icon, by a
right click on the caption and by Alt+Space (which Debian's openbox keeps
for its own window menu, so there the caption's icon stands in), closed by
Escape or by its About item; a click on the calculator behind the About
box; the caption dragged; the window minimized by its button and restored;
the colour switched off in the About box and Exit; a start that comes up
black, switches back and is ended by SIGTERM with the About box open; and
a start in colour whose About box is closed by a close request; Standard
chosen from the context menu by its mnemonic, Shalom typed on the keyboard
and counted 376, and counted so again after a restart. Each
state is read off screenshots: the word strip and every key against the
built glyph strips, the fields and the About box against the same
program's drawing in the headless host; what each window tells the
desktop, with xprop and xwininfo. At a magnification above 1 every screen
pixel must be one of a block of that many squared, and the unmagnified
picture must pass the same checks.

  desktop_session_test.py --program P --reference R --art DIR --scale N --work DIR
                          --desktop {nowm,openbox,openbox_late} --desktop-entry FILE
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys

import pictures
from calculator_look import (ALEPH, BETH, DELETE, FINAL_KAPH, GUIMEL, HEH, KEY_OFFSETS, KEY_SIZE,
                             METHOD_STANDARD, SHALOM, SHALOM_KEYS, SHIN, SPACE, TAV, THOUSAND,
                             TITLE, Strips, hive_color_mode, hive_dword, keys_difference,
                             strip_difference)
from desktop_roles import (about_box_wrong, frame_wrong, iconic, main_window_wrong, managed,
                           popup_menu_wrong, startup_wm_class)
from x_session import Timeout, XServer, end_on_signals, wait_until

# Texts the fields are expected to show, each drawn once by the reference.
TEXTS = ["", " 0 ", " 1 ", " 3 ", " 9 ", " 1009 ", " 300 ", " 0 Aleph : 1", " 1 Beth : 2",
         " 2 Guimel : 3", " 4 Heh : 5", " 21 Tav : 400", " 20 Shin : 300",
         " 1 Aleph : 1000", "Delete last letter", " 10 Kaph : 500", " 376 "]

EXPECT_TIMEOUT = 20  # seconds for the screen to show a state; generous for sanitized builds
WINDOW_TIMEOUT = 30  # for a window to appear or go, a program to end
END_TIMEOUT = 5      # for the program to end once its last window has gone
DRAG = (60, 40)      # screen pixels the caption is dragged by


class Failure(Exception):
    pass


def describe_event(event):
    """A structure event in a few words: a configure with its rectangle,
    starred when a window manager sent it rather than the server."""
    text = event["kind"]
    if event["rect"] is not None:
        text += " (%d, %d) %d x %d" % event["rect"]
    return text + ("*" if event["synthetic"] else "")


class Desktop:
    """How the session's screen is run: which window manager, if any, with
    which configuration, and whether it starts before the calculator or
    takes over its window once it shows."""

    NAMES = ("nowm", "openbox", "openbox_late")

    def __init__(self, name, work, test_rc):
        self.managed = name != "nowm"
        self.starts_late = name == "openbox_late"
        # Debian's configuration binds Alt+Space to openbox's own window
        # menu, so there the program never hears it; the test's binds no keys.
        self.alt_space_reaches_program = name != "openbox"
        self.environment = {}
        if name == "openbox":
            # Without --config-file openbox reads the user's configuration
            # before Debian's /etc/xdg/openbox/rc.xml; an empty folder of the
            # test's own stands for the user's.
            self.command = ["openbox"]
            user_config = os.path.join(work, "config")
            os.makedirs(user_config, exist_ok=True)
            self.environment = {"XDG_CONFIG_HOME": user_config, "XDG_CONFIG_DIRS": "/etc/xdg"}
        else:
            self.command = ["openbox", "--config-file", os.path.abspath(test_rc)]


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
        self.about = {name: read(f"about-{name}.ppm")
                      for name in ("opened", "clicked", "black-opened", "black-clicked")}

    def size(self, name):
        left, top, right, bottom = self.rects[name]
        return right - left, bottom - top


class Calculator:
    """The program on the screen: its window found the way a person would
    find it, pictures of it at the window system's own size, and its keys,
    buttons and caption at the places the window system gives them."""

    def __init__(self, test, program):
        self.test = test
        self.program = program
        x = test.x
        self.window = wait_until(
            f"a visible window titled {TITLE}",
            lambda: self._alive() and (x.visible_windows(name=f"^{TITLE}$") or [None])[0],
            WINDOW_TIMEOUT)
        self.locate()
        scale = test.scale
        width, height = self.screen_size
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

    def locate(self):
        """Where the window stands on the screen now, for the points below."""
        geometry = self.test.x.geometry(self.window)
        if geometry is None:
            raise Failure("the calculator's window has gone")
        self.left, self.top = geometry[:2]
        self.screen_size = geometry[2:]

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

    def key_point(self, index):
        return self.point(*self.key_rect(index))

    def control_point(self, name):
        """The centre of a control or a part of the caption the reference found."""
        left, top, right, bottom = self.test.reference.rects[name]
        return self.point(left, top, right - left, bottom - top)

    # What a person does

    def click_key(self, index, times=1):
        self.test.x.click(*self.key_point(index), times=times)

    def move_over_key(self, index):
        self.test.x.move(*self.key_point(index))

    def click(self, control, button=1):
        self.test.x.click(*self.control_point(control), button=button)

    def right_click_background(self):
        """Below the keyboard, left of the hover field: no key, no control."""
        left, top, right, bottom = self.test.reference.rects["client"]
        self.test.x.click(*self.point(left + 20, bottom - 60, 0, 0), button=3)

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

    def shows_fresh(self, what, strip):
        """As it starts: no word, every key in `strip`, both fields empty."""
        self.shows(what, self.strip_shows([], strip), self.keys_show(strip),
                   self.field_shows("result", ""), self.field_shows("hover", ""))

    def typed(self, word, result, hover, strip="colour"):
        self.shows(f"after {word}", self.strip_shows(word, strip),
                   self.field_shows("result", result), self.field_shows("hover", hover))

    def visible(self):
        return self.window in self.test.x.visible_windows(pid=self.program.pid)

    # Its end

    def wait_for_end(self, how):
        """After `how` the program's windows go, and then the program itself,
        at once and with status 0."""
        x = self.test.x
        wait_until(f"the program's windows to go after {how}",
                   lambda: None if x.visible_windows(pid=self.program.pid) else True,
                   WINDOW_TIMEOUT)
        try:
            status = self.program.wait(END_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program still runs {END_TIMEOUT} s after its last window "
                          f"went on {how}")
        if status != 0:
            raise Failure(f"the program ended with status {status} on {how}")


class AboutBox:
    """The About box on the screen: its window and its controls' places."""

    def __init__(self, test, window, left, top):
        self.test, self.window, self.left, self.top = test, window, left, top

    def click(self, name):
        left, top, right, bottom = self.test.reference.rects[name]
        s = self.test.scale
        self.test.x.click(self.left + (left + right) // 2 * s, self.top + (top + bottom) // 2 * s)

    def shows(self, what, picture):
        self.test.expect(what, self.window, lambda p: pictures.first_difference(
            p, self.test.reference.about[picture]))

    def contains(self, point):
        width, height = (n * self.test.scale for n in self.test.reference.size("about"))
        return (self.left <= point[0] < self.left + width and
                self.top <= point[1] < self.top + height)


class Session:
    def __init__(self, options):
        self.scale = options.scale
        self.work = options.work
        self.program_path = options.program
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        self.hive = os.path.join(self.work, "hive.reg")
        self.desktop = Desktop(options.desktop, self.work, options.openbox_config)
        try:
            self.wm_class = startup_wm_class(options.desktop_entry)
        except ValueError as wrong:
            raise Failure(str(wrong))
        except KeyError as missing:
            raise Failure(f"{options.desktop_entry} has no {missing}")
        self.reference = Reference(options.reference, os.path.join(self.work, "reference"))
        self.strips = Strips(options.art)
        self.x = XServer(1024 * self.scale, 768 * self.scale, os.path.join(self.work, "x.log"))
        try:
            if self.desktop.managed and not self.desktop.starts_late:
                self.start_window_manager()
        except BaseException:
            self.x.close()
            raise
        self.shots = 0
        self.stage = "the setup"

    def close(self):
        self.x.close()

    def start_window_manager(self, probe=True):
        self.x.start_window_manager(self.desktop.command, probe=probe, **self.desktop.environment)

    def start(self):
        """The program started as from a desktop's menu, and its window once
        it shows, told the desktop what it is."""
        # The pointer waits in the corner, where no window of the program
        # comes, so it hovers over no key before the test moves it.
        self.x.move(0, 0)
        program = self.x.start([self.program_path], ORVA_WIN32_USER_HIVE=self.hive,
                               ORVA_SCALE=str(self.scale))
        c = Calculator(self, program)
        self.check("what the calculator's window tells the desktop",
                   main_window_wrong(self.x, c.window, program.pid, self.wm_class, TITLE))
        if self.desktop.managed and not self.desktop.starts_late:
            self.check("the window manager's frame", frame_wrong(self.x, c.window))
        return c

    def check(self, what, wrong):
        if wrong:
            raise Failure(f"{what}: {wrong}")

    def window_picture(self, window):
        """The window at the window system's size, or None and why not."""
        geometry = self.x.geometry(window)
        if geometry is None:
            return None, "the window has gone"
        left, top, width, height = geometry
        screen = self.x.screenshot()
        try:
            shown = screen.crop(left, top, width, height)
        except ValueError:
            return None, f"the window, {width} x {height} at ({left}, {top}), is not wholly on " \
                         "the screen"
        return pictures.unmagnify(shown, self.scale)

    def picture_now(self, window, what):
        picture, why = self.window_picture(window)
        if picture is None:
            raise Failure(f"no picture of {what}: {why}")
        return picture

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

    def expect_same(self, what, window, before):
        self.expect(what, window, lambda picture: pictures.first_difference(picture, before))

    def stored_color_mode(self):
        """The ColorMode value the hive holds, or None."""
        try:
            return hive_color_mode(self.hive)
        except ValueError as wrong:
            raise Failure(str(wrong))

    def expect_stored(self, mode, when):
        stored = self.stored_color_mode()
        if stored != mode:
            raise Failure(f"{when}, the hive holds ColorMode {stored}, not {mode}")

    def other_windows(self, calculator):
        return [w for w in self.x.visible_windows(pid=calculator.program.pid)
                if w != calculator.window]

    def wait_gone(self, calculator, window, what):
        wait_until(what, lambda: None if window in self.x.visible_windows(
            pid=calculator.program.pid) else True, WINDOW_TIMEOUT)

    # The system menu and the About box

    def open_system_menu(self, c, how):
        """The system menu opened from the caption's icon, by a right click
        on the caption or by Alt+Space: its window, a popup menu."""
        if how == "icon":
            c.click("caption-icon")
        elif how == "right click":
            c.click("caption", button=3)
        else:
            self.x.key("alt+space")
        try:
            menu = wait_until(f"the system menu by {how}",
                              lambda: (self.other_windows(c) or [None])[0], WINDOW_TIMEOUT)
        except Timeout as timeout:
            raise Failure(f"{timeout}; the keyboard is at window {self.x.focused_window()}, "
                          f"the calculator is {c.window}")
        self.check(f"the system menu by {how}", popup_menu_wrong(self.x, menu))
        return menu

    def close_system_menu(self, c, how):
        menu = self.open_system_menu(c, how)
        self.x.key("Escape")
        self.wait_gone(c, menu, f"the system menu by {how} to close on Escape")

    def open_about(self, c, picture):
        """The About box, by the system menu's About item chosen by its
        mnemonic, the menu opened by Alt+Space or, where the window manager
        keeps Alt+Space for itself, from the caption's icon."""
        how = "alt+space" if self.desktop.alt_space_reaches_program else "icon"
        self.open_system_menu(c, how)
        self.x.key("a")
        size = tuple(n * self.scale for n in self.reference.size("about"))

        def find():
            for window in self.other_windows(c):
                geometry = self.x.geometry(window)
                if geometry and geometry[2:] == size:
                    return AboutBox(self, window, *geometry[:2])
            return None
        box = wait_until("the About box", find, WINDOW_TIMEOUT)
        box.shows(f"the About box as it opens ({picture})", picture)
        self.check("what the About box tells the desktop",
                   about_box_wrong(self.x, box.window, c.window))
        self.check("the window manager's frame of the About box", frame_wrong(self.x, box.window))
        return box

    def close_about(self, c, box, how):
        self.wait_gone(c, box.window, f"the About box to close on {how}")
        if not c.visible():
            raise Failure(f"the calculator went with the About box on {how}")

    def click_color(self, c, opened, clicked):
        """The About box opened, showing `opened`, and its Color check box
        clicked, showing `clicked`."""
        box = self.open_about(c, opened)
        box.click("about-color")
        box.shows(f"the About box with Color clicked ({clicked})", clicked)
        return box

    def switch_color(self, c, opened, clicked):
        box = self.click_color(c, opened, clicked)
        box.click("about-ok")
        self.close_about(c, box, "OK")

    def click_behind_about(self, c, box, word):
        """A click on a key beside the open About box gives the keyboard back
        to the box, as the window system does for a disabled window's last
        popup, even where the window manager gave it to the calculator;
        Escape then closes the box. The click has typed nothing."""
        key = next((k for k in range(len(KEY_OFFSETS)) if not box.contains(c.key_point(k))),
                   None)
        if key is None:
            raise Failure("the About box covers every key")
        c.click_key(key)
        wait_until("the About box to have the keyboard after a click behind it",
                   lambda: True if self.x.focused_window() == box.window else None,
                   WINDOW_TIMEOUT)
        self.x.key("Escape")
        self.close_about(c, box, "Escape after a click behind it")
        c.shows("the word after a click behind the About box", c.strip_shows(word, "colour"))

    def request_close(self, window):
        """A close request, as a person's desktop makes one: the window
        manager asked by _NET_CLOSE_WINDOW, as a taskbar asks it, sends the
        window WM_DELETE_WINDOW; with no manager the test sends that itself."""
        client = self.x.client()
        if self.desktop.managed:
            client.send_client_message(window, "_NET_CLOSE_WINDOW", [0, 2], to_root=True)
        else:
            client.send_client_message(window, "WM_PROTOCOLS", ["WM_DELETE_WINDOW", 0],
                                       to_root=False)

    # The window on the desktop

    def take_over_window(self, c):
        """openbox started with the calculator on the screen: it takes the
        window into a frame that adds no caption, and the window keeps its
        place and its picture. A manager's taking a window unmaps and maps it
        again, which is no minimize and restore: on the way the window keeps
        its size, and the manager says it stands where it stood."""
        before = self.picture_now(c.window, "the calculator before openbox started")
        where = self.x.geometry(c.window)
        client = self.x.client()
        client.watch_structure(c.window)
        # The manager's taking the calculator's window says it has started.
        self.start_window_manager(probe=False)
        wait_until("openbox to take the calculator's window",
                   lambda: True if managed(self.x, c.window) else None, WINDOW_TIMEOUT)

        def as_it_was(picture):
            now = self.x.geometry(c.window)
            if now != where:
                return f"the window stands at {now}, not at {where} as before"
            return pictures.first_difference(picture, before)
        self.expect("the calculator as it was before openbox started", c.window, as_it_was)
        self.check("the window manager's frame", frame_wrong(self.x, c.window))
        heard = client.structure_events()
        for event in heard:
            rect = event["rect"]
            if rect is not None and (rect[2:] != where[2:] or
                                     event["synthetic"] and rect[:2] != where[:2]):
                raise Failure(f"while openbox took the window, which stands at {where}, it "
                              f"was at {rect} for a while; what the window heard: "
                              + ", ".join(map(describe_event, heard)))

    def drag_caption(self, c):
        """The caption dragged by DRAG: the window follows the pointer, moved
        by the window manager where one runs and by the window system where
        none does. The pointer is moved again at the end until the window has
        followed, as a manager that takes up the drag a moment after the
        press sees only the moves after that."""
        left, top = c.left, c.top
        target = (left + DRAG[0], top + DRAG[1])
        x, y = c.control_point("caption")
        self.x.press(x, y)
        try:
            def followed():
                self.x.move(x + DRAG[0] + 1, y + DRAG[1])
                self.x.move(x + DRAG[0], y + DRAG[1])
                geometry = self.x.geometry(c.window)
                return True if geometry and geometry[:2] == target else None
            wait_until(f"the window to follow its caption dragged by {DRAG}", followed,
                       WINDOW_TIMEOUT)
        finally:
            self.x.release()
        c.locate()
        if (c.left, c.top) != target:
            raise Failure(f"dragged by {DRAG} from ({left}, {top}), the window went to "
                          f"({c.left}, {c.top}) when the button was let go")

    def minimize_and_restore(self, c):
        """The caption's minimize button: the window goes; restored, as a
        taskbar does through the window manager or, with none, by mapping it
        again, it shows as it was."""
        before = self.picture_now(c.window, "the calculator before it was minimized")
        c.click("minimize")
        wait_until("the window to go on its minimize button",
                   lambda: True if not c.visible() and iconic(self.x, c.window,
                                                              self.desktop.managed) else None,
                   WINDOW_TIMEOUT)
        self.x.xdotool("windowactivate" if self.desktop.managed else "windowmap", c.window)
        wait_until("the window to come back", lambda: True if c.visible() else None,
                   WINDOW_TIMEOUT)
        self.expect_same("the calculator restored as it was", c.window, before)

    # The session

    def run(self):
        for self.stage, run in (("the first start", self.first_run),
                                ("the start in black", self.black_run),
                                ("the start in colour", self.color_run),
                                ("the choice of the standard count", self.counting_run),
                                ("the start that counts standard", self.standard_run)):
            run()

    def first_run(self):
        """The first start: typing, the system menu three ways, the window
        dragged, minimized and restored, a click behind the About box, and
        the switch to black, stored on Exit."""
        c = self.start()
        c.shows_fresh("the first start", "colour")
        self.expect_stored(None, "on a first start")
        if self.desktop.starts_late:
            self.take_over_window(c)

        c.click_key(ALEPH)
        c.typed([ALEPH], " 1 ", " 0 Aleph : 1")
        c.click_key(SPACE)
        c.click_key(BETH)
        c.typed([ALEPH, SPACE, BETH], " 3 ", " 1 Beth : 2")
        c.click_key(GUIMEL, times=2)
        c.typed([ALEPH, SPACE, BETH, GUIMEL, GUIMEL], " 9 ", " 2 Guimel : 3")
        c.click_key(THOUSAND)
        c.typed([ALEPH, SPACE, BETH, GUIMEL, GUIMEL, THOUSAND], " 1009 ", " 1 Aleph : 1000")
        c.click_key(DELETE)
        c.typed([ALEPH, SPACE, BETH, GUIMEL, GUIMEL], " 9 ", "Delete last letter")
        c.move_over_key(HEH)
        c.typed([ALEPH, SPACE, BETH, GUIMEL, GUIMEL], " 9 ", " 4 Heh : 5")
        c.move_over_key(TAV)
        c.typed([ALEPH, SPACE, BETH, GUIMEL, GUIMEL], " 9 ", " 21 Tav : 400")
        c.click("clear")
        c.typed([], " 0 ", " 21 Tav : 400")
        c.click_key(SHIN)
        c.typed([SHIN], " 300 ", " 20 Shin : 300")
        c.shows("the keys before the switch", c.keys_show("colour"))

        self.close_system_menu(c, "icon")
        self.close_system_menu(c, "right click")
        c.typed([SHIN], " 300 ", " 20 Shin : 300")

        self.drag_caption(c)
        c.click_key(DELETE)
        c.typed([], " 0 ", "Delete last letter")
        c.click_key(SHIN)
        c.typed([SHIN], " 300 ", " 20 Shin : 300")

        self.minimize_and_restore(c)

        box = self.open_about(c, "opened")
        self.click_behind_about(c, box, [SHIN])

        self.switch_color(c, "opened", "clicked")
        c.shows("black after the switch", c.strip_shows([SHIN], "black"), c.keys_show("black"),
                c.field_shows("result", " 300 "))
        c.move_over_key(FINAL_KAPH)
        c.typed([SHIN], " 300 ", " 10 Kaph : 500", "black")
        self.expect_stored(None, "before the program ends")
        c.click("exit")
        c.wait_for_end("Exit")
        self.expect_stored(0, "after the switch to black")

    def black_run(self):
        """A start in black, switched back to colour, ended by SIGTERM while
        the About box is open with Color cleared again: the box ends as
        Cancel, so colour is what the program stores on its way out."""
        c = self.start()
        c.shows_fresh("black at the next start", "black")
        c.click_key(ALEPH)
        c.shows("a black Aleph", c.strip_shows([ALEPH], "black"), c.field_shows("result", " 1 "),
                c.field_shows("hover", " 0 Aleph : 1"))
        self.switch_color(c, "black-opened", "black-clicked")
        c.shows("colour after the switch back", c.strip_shows([ALEPH], "colour"),
                c.keys_show("colour"))
        self.click_color(c, "opened", "clicked")
        self.expect_stored(0, "before SIGTERM")
        c.program.send_signal(signal.SIGTERM)
        c.wait_for_end("SIGTERM")
        self.expect_stored(1, "after SIGTERM with the About box open")

    def color_run(self):
        """A start in colour, whose About box a close request ends as Cancel."""
        c = self.start()
        c.shows_fresh("colour at the last start", "colour")
        box = self.click_color(c, "opened", "clicked")
        self.request_close(box.window)
        self.close_about(c, box, "a close request")
        c.shows("still colour after the close request", c.keys_show("colour"))
        c.click("exit")
        c.wait_for_end("Exit")
        self.expect_stored(1, "after the About box was closed by a close request")


    def counting_run(self):
        """Standard chosen from the context menu by its mnemonic, stored at
        once; Shalom typed as a k u o counts 376."""
        c = self.start()
        c.shows_fresh("colour at the start", "colour")
        c.right_click_background()
        try:
            menu = wait_until("the context menu", lambda: (self.other_windows(c) or [None])[0],
                              WINDOW_TIMEOUT)
        except Timeout as timeout:
            raise Failure(f"{timeout}; the keyboard is at window {self.x.focused_window()}")
        self.check("the context menu", popup_menu_wrong(self.x, menu))
        self.x.key("s")
        self.wait_gone(c, menu, "the context menu to close on its mnemonic")
        wait_until("the hive to hold the standard count",
                   lambda: hive_dword(self.hive, "Method") == METHOD_STANDARD or None,
                   WINDOW_TIMEOUT)
        self.x.key(*SHALOM_KEYS)
        c.shows("Shalom, counted standard", c.strip_shows(SHALOM, "colour"),
                c.field_shows("result", " 376 "))
        c.click("exit")
        c.wait_for_end("Exit")

    def standard_run(self):
        """The next start counts standard: Shalom typed again is 376."""
        c = self.start()
        c.shows_fresh("colour at the start after the choice", "colour")
        self.x.key(*SHALOM_KEYS)
        c.shows("Shalom, counted standard after the restart", c.strip_shows(SHALOM, "colour"),
                c.field_shows("result", " 376 "))
        c.click("exit")
        c.wait_for_end("Exit")
        if hive_dword(self.hive, "Method") != METHOD_STANDARD:
            raise Failure("the hive no longer holds the standard count")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--program", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--art", required=True)
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("--work", required=True)
    parser.add_argument("--desktop", choices=Desktop.NAMES, required=True)
    parser.add_argument("--desktop-entry",
                        default=os.path.join(here, "..", "..", "app", "orvanume.desktop"))
    parser.add_argument("--openbox-config", default=os.path.join(here, "openbox_rc.xml"))
    options = parser.parse_args()
    end_on_signals()
    session = None
    try:
        session = Session(options)
        session.run()
    except (Failure, Timeout, RuntimeError, subprocess.TimeoutExpired) as failure:
        stage = f" in {session.stage}" if session is not None else ""
        print(f"FAILED{stage}: {failure}", file=sys.stderr)
        return 1
    finally:
        if session is not None:
            session.close()
    print(f"the desktop session passed on {options.desktop} at magnification {options.scale}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
