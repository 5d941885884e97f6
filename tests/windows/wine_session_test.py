#!/usr/bin/env python3
"""ORVANUME.exe, the calculator built for Windows (32-bit, or the same
program built for 64-bit), under Wine on an X server of the test's own, used
as a person would: keys clicked, one double clicked, the pointer over keys,
Clear, the system menu by Alt+Space, the colour switched off in the About
box, Exit, and a second start that comes up black. The word strip and every
key are read off screenshots, pixel for pixel against the built glyph
strips; the setting is read with `wine reg query`. Then the Linux build is
driven with the same input on the same server, and both must show the same
pixels in the word strip and in every key; how the rest of the two client
areas differ is written to differences.txt, with the pictures beside it.

  wine_session_test.py --exe ORVANUME.exe --wine LOADER --wineserver SERVER
                       --wine-arch win32|win64 --linux-program P --art DIR --work DIR

LOADER is Wine's loader for the executable's word size (Debian's
/usr/lib/wine/wine for 32 bits, /usr/lib/wine/wine64 for 64). Where the
machine cannot execute the loader at all (a kernel without 32-bit x86
support refuses the 32-bit one), the session is not run: exit status 77.
"""

import argparse
import errno
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import pictures  # noqa: E402
from calculator_look import (ALEPH, BACKGROUND, BETH, DELETE, FINAL_KAPH, GLYPH_INSET,  # noqa: E402
                             GUIMEL, HEH, KEY_OFFSETS, KEY_SIZE, SHIN, SPACE, STRIP, TAV,
                             THOUSAND, TITLE, Strips, hive_colour_mode, keys_difference,
                             strip_difference)
from x_session import Timeout, XServer, end_on_signals, wait_until  # noqa: E402

MAIN_DIALOG, ABOUT_BOX = (301, 142), (206, 82)  # template sizes in dialog units

# Controls by their template rectangles (x, y, width, height) in dialog units.
MAIN_CONTROLS = {"result": (126, 22, 49, 11), "hover": (88, 129, 126, 10),
                 "clear": (271, 129, 23, 10), "exit": (7, 129, 23, 10)}
ABOUT_CONTROLS = {"color": (151, 63, 32, 10), "ok": (83, 61, 50, 14)}

# The classic Windows colour scheme, which the stand-in draws with; the Wine
# prefix is given it, so that both builds paint their keys in the same colours.
# Wine also draws the windows' frames itself, as Windows does, rather than
# leaving them to the window manager.
CLASSIC_COLOURS = {
    "ButtonFace": (192, 192, 192), "ButtonShadow": (128, 128, 128),
    "ButtonHilight": (255, 255, 255), "ButtonLight": (192, 192, 192),
    "ButtonDkShadow": (0, 0, 0), "ButtonText": (0, 0, 0), "GrayText": (128, 128, 128),
    "Window": (255, 255, 255), "WindowText": (0, 0, 0), "WindowFrame": (0, 0, 0),
    "Menu": (192, 192, 192), "MenuText": (0, 0, 0), "MenuBar": (192, 192, 192),
    "Hilight": (0, 0, 128), "HilightText": (255, 255, 255), "MenuHilight": (0, 0, 128),
    "ActiveBorder": (192, 192, 192), "InactiveBorder": (192, 192, 192),
}
FACE = bytes(CLASSIC_COLOURS["ButtonFace"])

EXPECT_TIMEOUT = 30  # seconds for the screen to show a state
WINDOW_TIMEOUT = 60  # for a window to appear or go, a program to end
WINE_TIMEOUT = 180   # for Wine to make its prefix


class Failure(Exception):
    pass


class Wine:
    """A fresh Wine prefix in a temporary folder, made once, with the classic
    colours and Wine's own window frames; close() ends its wineserver and
    removes it."""

    def __init__(self, x, loader, server, arch):
        self.x = x
        self.loader, self.server = loader, server
        self.folder = tempfile.mkdtemp(prefix="orvanume-wine-")
        self.environment = {
            "WINEPREFIX": os.path.join(self.folder, "prefix"),
            "WINEARCH": arch,
            # Wine starts its server and its other programs through these.
            "WINELOADER": loader,
            "WINESERVER": server,
            "WINEDEBUG": "-all",
            # No offers to install .NET or a browser engine into the prefix.
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
        }
        try:
            self.wine("wineboot", "--init", timeout=WINE_TIMEOUT)
            self.run(self.server, "--wait", timeout=WINE_TIMEOUT)
            colours = os.path.join(self.folder, "desktop.reg")
            with open(colours, "w") as f:
                f.write("REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Colors]\n")
                for name, rgb in CLASSIC_COLOURS.items():
                    f.write(f'"{name}"="{rgb[0]} {rgb[1]} {rgb[2]}"\n')
                f.write('\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Decorated"="N"\n')
            self.wine("regedit", "/S", colours)
        except BaseException:
            self.close()
            raise

    def run(self, *command, timeout=60, check=True):
        done = subprocess.run(command, env=self.x.environment(**self.environment),
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
        if check and done.returncode != 0:
            raise Failure(f"{' '.join(command)} failed ({done.returncode}): "
                          f"{done.stderr.decode(errors='replace').strip()}")
        return done.returncode, done.stdout.decode(errors="replace")

    def wine(self, *command, **options):
        """A Windows program of the prefix, run to its end."""
        return self.run(self.loader, *command, **options)

    def close(self):
        try:
            subprocess.run([self.server, "-k"], env=dict(os.environ, **self.environment),
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
        except (OSError, subprocess.TimeoutExpired):
            pass
        shutil.rmtree(self.folder, ignore_errors=True)


def why_it_cannot_run(loader):
    """Why the kernel refuses to execute Wine's loader, or None when it runs."""
    try:
        subprocess.run([loader, "--version"], stdin=subprocess.DEVNULL, capture_output=True,
                       timeout=60)
    except OSError as refused:
        if refused.errno != errno.ENOEXEC:
            raise
        return (f"this machine cannot execute {loader} ({refused.strerror}): its kernel "
                "runs no programs of that word size, so the session is not run")
    return None


class WindowsBuild:
    name = "windows"
    SETTING = r"HKEY_CURRENT_USER\Software\ORVANUME\ORVANUME\NUME_Options"

    def __init__(self, x, options, work):
        self.x = x
        # The program keeps its file name, which is its application name.
        self.exe = os.path.join(work, "ORVANUME.exe")
        shutil.copyfile(options.exe, self.exe)
        self.wine = Wine(x, options.wine, options.wineserver, options.wine_arch)

    def start(self):
        return self.x.start([self.wine.loader, self.exe], **self.wine.environment)

    def windows(self, program):
        return self.x.visible_windows(**{"class": "^orvanume\\.exe$"})

    def stored_colour_mode(self):
        status, out = self.wine.wine("reg", "query", self.SETTING, "/v", "ColorMode", check=False)
        if status != 0:
            return None
        found = re.findall(r"^\s*ColorMode\s+(REG_\w+)\s+(\S+)\s*$", out, re.M)
        if len(found) != 1:
            raise Failure(f"wine reg query shows ColorMode {len(found)} times:\n{out}")
        kind, value = found[0]
        if kind != "REG_DWORD":
            raise Failure(f"ColorMode is stored as {kind}, not REG_DWORD")
        return int(value, 0)

    def close(self):
        self.wine.close()


class LinuxBuild:
    name = "linux"

    def __init__(self, x, program, work):
        self.x = x
        self.program = program
        self.hive = os.path.join(work, "hive.reg")

    def start(self):
        return self.x.start([self.program], ORVA_WIN32_USER_HIVE=self.hive, ORVA_SCALE="1")

    def windows(self, program):
        return self.x.visible_windows(pid=program.pid)

    def stored_colour_mode(self):
        try:
            return hive_colour_mode(self.hive)
        except ValueError as wrong:
            raise Failure(str(wrong))

    def close(self):
        pass


def background_box(picture):
    """(left, top, width, height) of the pixels in the dialog's background
    colour: the client area, whose corners the dialog's brush paints."""
    spans = [(y, first_background(picture.row(y)), last_background(picture.row(y)))
             for y in range(picture.height)]
    spans = [(y, left, right) for y, left, right in spans if left is not None]
    if not spans:
        return None
    left = min(span[1] for span in spans)
    right = max(span[2] for span in spans)
    return left, spans[0][0], right + 1 - left, spans[-1][0] + 1 - spans[0][0]


def first_background(row):
    at = row.find(BACKGROUND)
    while at >= 0 and at % 3:
        at = row.find(BACKGROUND, at + 1)
    return at // 3 if at >= 0 else None


def last_background(row):
    at = row.rfind(BACKGROUND)
    while at >= 0 and at % 3:
        at = row.rfind(BACKGROUND, 0, at + 2)
    return at // 3 if at >= 0 else None


def find(picture, part):
    """Every (x, y) where `part` lies in `picture`."""
    first = part.row(0)
    for y in range(picture.height - part.height + 1):
        row = picture.row(y)
        at = row.find(first)
        while at >= 0:
            if at % 3 == 0 and at // 3 + part.width <= picture.width and all(
                    picture.row(y + dy)[at:at + 3 * part.width] == part.row(dy)
                    for dy in range(1, part.height)):
                yield at // 3, y
            at = row.find(first, at + 1)


def scaled(rect, client, units):
    """A template rectangle in dialog units, in window pixels, from the
    client's size in pixels and the template's size in dialog units."""
    left, top, width, height = client
    x, y, w, h = rect
    return (left + x * width // units[0], top + y * height // units[1],
            w * width // units[0], h * height // units[1])


def centre(rect):
    return rect[0] + rect[2] // 2, rect[1] + rect[3] // 2


class Calculator:
    """One run of one build on the screen: its window, its client area found
    by the dialog's background, its keyboard found by where the Aleph key
    shows its glyph, and pictures of it kept by state."""

    def __init__(self, session, build, strip):
        self.session = session
        self.x = session.x
        self.build = build
        # The pointer waits in the corner, where no window of the program
        # comes, so it hovers over no key before the test moves it.
        self.x.move(0, 0)
        self.program = build.start()
        self.window = wait_until(f"the {build.name} build's window titled {TITLE}",
                                 self._main_window, WINDOW_TIMEOUT)

        def laid_out():
            picture = self.picture()
            client = picture and background_box(picture)
            if not client or client[2] < STRIP[0] + STRIP[2] or client[3] < 300:
                return None
            aleph = session.strips.on_key(strip, ALEPH, FACE)
            found = [(x - GLYPH_INSET - KEY_OFFSETS[ALEPH][0], y - GLYPH_INSET - KEY_OFFSETS[ALEPH][1])
                     for x, y in find(picture, aleph)]
            return (client, found[0]) if len(found) == 1 else None
        self.client, self.origin = wait_until(f"the {build.name} build's keyboard", laid_out,
                                              EXPECT_TIMEOUT)

    def _main_window(self):
        if self.program.poll() is not None:
            raise Failure(f"the {self.build.name} build ended with status "
                          f"{self.program.returncode} before its window showed")
        for window in self.build.windows(self.program):
            status, name = self.x.run("xdotool", "getwindowname", str(window))
            if status == 0 and name.strip() == TITLE:
                return window
        return None

    def picture(self, window=None):
        geometry = self.x.geometry(window or self.window)
        if geometry is None:
            return None
        return self.x.screenshot().crop(*geometry)

    def settled_picture(self, window):
        """The window once two screenshots in a row show it the same."""
        last = {"picture": None}

        def attempt():
            picture = self.picture(window)
            same = picture is not None and last["picture"] is not None and \
                picture.rgb == last["picture"].rgb
            last["picture"] = picture
            return picture if same else None
        return wait_until(f"{self.build.name}: a still picture", attempt, EXPECT_TIMEOUT, 0.2)

    def screen_point(self, point, window=None):
        left, top, _, _ = self.x.geometry(window or self.window)
        return left + point[0], top + point[1]

    def key_rect(self, index):
        dx, dy = KEY_OFFSETS[index]
        return self.origin[0] + dx, self.origin[1] + dy, KEY_SIZE, KEY_SIZE

    # What a person does

    def click_key(self, index, times=1):
        self.x.click(*self.screen_point(centre(self.key_rect(index))), times=times)

    def move_over_key(self, index):
        self.x.move(*self.screen_point(centre(self.key_rect(index))))

    def click(self, control):
        rect = scaled(MAIN_CONTROLS[control], self.client, MAIN_DIALOG)
        self.x.click(*self.screen_point(centre(rect)))

    def key(self, *keys):
        self.x.key(*keys)

    # What a person sees, each check giving None or what is wrong

    def strip_shows(self, word, strip):
        return lambda picture: strip_difference(picture, self.client, self.session.strips, word, strip)

    def keys_show(self, strip):
        return lambda picture: keys_difference(picture, self.key_rect, self.session.strips, strip, FACE)

    def shows(self, state, *checks):
        """Waits until the window passes every check, and keeps that picture
        as the state's."""
        last = {"why": "no screenshot yet", "picture": None}

        def attempt():
            picture = self.picture()
            why = "the window has gone" if picture is None else \
                next((w for w in (check(picture) for check in checks) if w), None)
            last.update(why=why, picture=picture)
            return picture if why is None else None
        try:
            picture = wait_until(f"{self.build.name}: {state}", attempt, EXPECT_TIMEOUT)
        except Timeout:
            saved = os.path.join(self.session.work, f"failed-{self.build.name}.png")
            pictures.write_png(saved, last["picture"] or self.x.screenshot())
            raise Failure(f"{self.build.name} build, {state}: {last['why']} (the window is in {saved})")
        self.session.record(self, state, picture)

    def about_box(self):
        """The program's other window of the About box's proportions."""
        def found():
            for window in self.build.windows(self.program):
                geometry = self.x.geometry(window)
                if window != self.window and geometry and geometry[2] > 2 * geometry[3]:
                    return window, geometry
            return None
        return wait_until(f"{self.build.name}: the About box", found, WINDOW_TIMEOUT)

    def other_windows(self):
        return [w for w in self.build.windows(self.program) if w != self.window]

    def expect_stored(self, mode, when):
        stored = self.build.stored_colour_mode()
        if stored != mode:
            raise Failure(f"{self.build.name} build, {when}: ColorMode is {stored}, not {mode}")

    def exit(self):
        self.click("exit")
        try:
            status = self.program.wait(WINDOW_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"the {self.build.name} build still runs {WINDOW_TIMEOUT} s after Exit")
        if status != 0:
            raise Failure(f"the {self.build.name} build ended with status {status}")


class Session:
    def __init__(self, options):
        self.work = options.work
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        self.strips = Strips(options.art)
        self.states = {}  # (build name, state) -> (client picture, keyboard origin in it)
        self.x = XServer(1024, 768, os.path.join(self.work, "x.log"))
        self.builds = []
        try:
            # A window manager, as on a desktop, binding no keys of its own,
            # so that Alt+Space reaches the program.
            self.x.start_window_manager(["openbox", "--config-file", options.openbox_config])
            self.builds.append(WindowsBuild(self.x, options, self.work))
            self.builds.append(LinuxBuild(self.x, options.linux_program, self.work))
        except BaseException:
            self.close()
            raise

    def close(self):
        for build in self.builds:
            build.close()
        self.x.close()

    def record(self, calculator, state, picture):
        client = picture.crop(*calculator.client)
        origin = (calculator.origin[0] - calculator.client[0],
                  calculator.origin[1] - calculator.client[1])
        self.states[(calculator.build.name, state)] = (client, origin)

    def run(self):
        for build in self.builds:
            self.first_run(build)
            self.second_run(build)
        self.compare()

    def first_run(self, build):
        c = Calculator(self, build, "colour")
        c.shows("the first start", c.strip_shows([], "colour"), c.keys_show("colour"))
        c.expect_stored(None, "on a first start")

        def typed(state, word, strip="colour"):
            c.shows(state, c.strip_shows(word, strip), c.keys_show(strip))

        c.click_key(ALEPH)
        typed("Aleph", [ALEPH])
        c.click_key(SPACE)
        c.click_key(BETH)
        typed("Aleph, space, Beth", [ALEPH, SPACE, BETH])
        c.click_key(GUIMEL, times=2)
        typed("Guimel double clicked", [ALEPH, SPACE, BETH, GUIMEL, GUIMEL])
        c.click_key(THOUSAND)
        typed("the thousand-Aleph", [ALEPH, SPACE, BETH, GUIMEL, GUIMEL, THOUSAND])
        c.click_key(DELETE)
        typed("Delete", [ALEPH, SPACE, BETH, GUIMEL, GUIMEL])
        c.move_over_key(HEH)
        c.move_over_key(TAV)
        typed("the pointer over Tav", [ALEPH, SPACE, BETH, GUIMEL, GUIMEL])
        c.click("clear")
        typed("Clear", [])
        c.click_key(SHIN)
        typed("Shin", [SHIN])

        # The system menu; its last item is the program's About item (Wine
        # puts an About item of its own before it).
        c.key("alt+space")
        wait_until(f"{build.name}: the system menu", lambda: c.other_windows() or None,
                   WINDOW_TIMEOUT)
        c.key("Up", "Return")
        box, geometry = c.about_box()
        whole = (0, 0, geometry[2], geometry[3])
        self.x.click(*c.screen_point(centre(scaled(ABOUT_CONTROLS["color"], whole, ABOUT_BOX)), box))
        # For a person to compare; the fonts differ, so nothing is checked.
        pictures.write_png(os.path.join(self.work, f"{build.name}-about.png"), c.settled_picture(box))
        self.x.click(*c.screen_point(centre(scaled(ABOUT_CONTROLS["ok"], whole, ABOUT_BOX)), box))
        wait_until(f"{build.name}: the About box to close",
                   lambda: True if box not in build.windows(c.program) else None, WINDOW_TIMEOUT)
        c.shows("black after the switch", c.strip_shows([SHIN], "black"), c.keys_show("black"))
        c.move_over_key(FINAL_KAPH)
        c.expect_stored(None, "before the program ends")
        c.exit()
        c.expect_stored(0, "after the switch to black")

    def second_run(self, build):
        c = Calculator(self, build, "black")
        c.shows("black at the next start", c.strip_shows([], "black"), c.keys_show("black"))
        c.click_key(ALEPH)
        c.shows("a black Aleph", c.strip_shows([ALEPH], "black"), c.keys_show("black"))
        c.exit()
        c.expect_stored(0, "after a run without a switch")

    def compare(self):
        """The word strip and every key must be the same in both builds; how
        the rest of the two client areas differ is listed."""
        notes = ["Layout, in every state (Windows under Wine, then Linux):"]
        first = None
        for (name, state), _ in self.states.items():
            if name != "windows":
                continue
            (win, win_origin), (lin, lin_origin) = \
                self.states[("windows", state)], self.states[("linux", state)]
            wrong = pictures.first_difference(win.crop(*STRIP), lin.crop(*STRIP))
            if wrong:
                raise Failure(f"{state}: the word strips differ between the builds: {wrong}")
            for index, (dx, dy) in enumerate(KEY_OFFSETS):
                wrong = pictures.first_difference(
                    win.crop(win_origin[0] + dx, win_origin[1] + dy, KEY_SIZE, KEY_SIZE),
                    lin.crop(lin_origin[0] + dx, lin_origin[1] + dy, KEY_SIZE, KEY_SIZE))
                if wrong:
                    raise Failure(f"{state}: key {index} differs between the builds: {wrong}")
            if first is None:
                first = state
                notes += ["  " + line for line in layout_differences(win, win_origin, lin, lin_origin)]
                notes.append("By state:")
            slug = re.sub(r"\W+", "-", state).strip("-")
            pictures.write_png(os.path.join(self.work, f"windows-{slug}.png"), win)
            pictures.write_png(os.path.join(self.work, f"linux-{slug}.png"), lin)
            stray = [f"{build} draws {count} pixels outside the strip, the keys and the controls"
                     for build, count in (("Windows", stray_pixels(win, win_origin)),
                                          ("Linux", stray_pixels(lin, lin_origin))) if count]
            notes.append(f"  {state}: the word strip and all 30 keys are the same"
                         + "".join(f"; {line}" for line in stray))
        with open(os.path.join(self.work, "differences.txt"), "w") as f:
            f.write("\n".join(notes) + "\n")
        print("\n".join(notes))


def control_rects(picture):
    """The controls' rectangles in a client picture, from its size."""
    whole = (0, 0, picture.width, picture.height)
    return {name: scaled(rect, whole, MAIN_DIALOG) for name, rect in MAIN_CONTROLS.items()}


def layout_differences(win, win_origin, lin, lin_origin):
    found = [f"client {win.width} x {win.height}, {lin.width} x {lin.height} "
             "(the dialog units of each system's MS Sans Serif)"]
    found.append(f"keyboard origin {win_origin}, {lin_origin} in the client "
                 "(placed from the outer window size)")
    win_rects, lin_rects = control_rects(win), control_rects(lin)
    for name in MAIN_CONTROLS:
        a, b = control_bounds(win, win_rects[name]), control_bounds(lin, lin_rects[name])
        if a is None or b is None:
            found.append(f"{name}: no frame found near {win_rects[name]}, {lin_rects[name]}")
            continue
        line = f"{name}: {a[2]} x {a[3]} at {a[:2]}, {b[2]} x {b[3]} at {b[:2]}"
        frames = frame_colours(win, a), frame_colours(lin, b)
        if frames[0] == frames[1]:
            found.append(line + "; the same frame")
            continue
        found.append(line + "; frames differ, from the outside in:")
        for side, (w, l) in zip(("left", "top", "right", "bottom"), zip(*frames)):
            if w != l:
                found.append(f"    {side}: {' '.join(map(pictures.hex_rgb, w))}, "
                             f"{' '.join(map(pictures.hex_rgb, l))}")
    return found


def control_bounds(picture, rect, slack=4):
    """A framed control's exact rectangle, where its frame leaves the dialog's
    background within `slack` pixels of the rectangle its dialog units give,
    or None."""
    x, y, w, h = rect
    middle_x, middle_y = x + w // 2, y + h // 2

    def first(points):
        return next((p for p in points if 0 <= p[0] < picture.width and 0 <= p[1] < picture.height
                     and bytes(picture.pixel(*p)) != BACKGROUND), None)
    left = first((i, middle_y) for i in range(x - slack, x + slack + 1))
    right = first((i, middle_y) for i in range(x + w - 1 + slack, x + w - 2 - slack, -1))
    top = first((middle_x, j) for j in range(y - slack, y + slack + 1))
    bottom = first((middle_x, j) for j in range(y + h - 1 + slack, y + h - 2 - slack, -1))
    if None in (left, right, top, bottom):
        return None
    return left[0], top[1], right[0] + 1 - left[0], bottom[1] + 1 - top[1]


def frame_colours(picture, rect, depth=4):
    """The colours `depth` pixels in from each side of a rectangle, at the
    middle of the side: left, top, right, bottom."""
    x, y, w, h = rect
    return ([picture.pixel(x + i, y + h // 2) for i in range(depth)],
            [picture.pixel(x + w // 2, y + i) for i in range(depth)],
            [picture.pixel(x + w - 1 - i, y + h // 2) for i in range(depth)],
            [picture.pixel(x + w // 2, y + h - 1 - i) for i in range(depth)])


def stray_pixels(picture, origin, margin=2):
    """How many pixels outside the strip, the keys and the controls (each
    widened by `margin` for the rounding of dialog units) are not the
    dialog's background."""
    rects = [STRIP] + [(origin[0] + dx, origin[1] + dy, KEY_SIZE, KEY_SIZE)
                       for dx, dy in KEY_OFFSETS] + list(control_rects(picture).values())
    rows = [bytearray(picture.row(y)) for y in range(picture.height)]
    for left, top, width, height in rects:
        left, right = max(0, left - margin), min(picture.width, left + width + margin)
        for y in range(max(0, top - margin), min(picture.height, top + height + margin)):
            rows[y][3 * left:3 * right] = BACKGROUND * (right - left)
    return sum(1 for row in rows for i in range(0, len(row), 3) if row[i:i + 3] != BACKGROUND)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--wine", required=True)
    parser.add_argument("--wineserver", required=True)
    parser.add_argument("--wine-arch", required=True, choices=("win32", "win64"))
    parser.add_argument("--linux-program", required=True)
    parser.add_argument("--art", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--openbox-config",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                             "..", "e2e", "openbox_rc.xml"))
    options = parser.parse_args()
    end_on_signals()
    refused = why_it_cannot_run(options.wine)
    if refused:
        print(refused)
        return 77
    session = None
    try:
        session = Session(options)
        session.run()
    except (Failure, Timeout, RuntimeError, OSError, subprocess.TimeoutExpired) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        if session is not None:
            session.close()
    print("the Windows build under Wine and the Linux build passed the same session")
    return 0


if __name__ == "__main__":
    sys.exit(main())
