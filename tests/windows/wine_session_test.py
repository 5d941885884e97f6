#!/usr/bin/env python3
"""ORVANUME.exe, the calculator built for Windows (32-bit, or the same
program built for 64-bit), under Wine on an X server of the test's own, used
as a person would: keys clicked, one double clicked, the pointer over keys,
Clear, the system menu by Alt+Space, the colour switched off in the About
box, Exit, and a second start that comes up black. In that one the program
is typed into on the keyboard: a word in Latin letters by their places in
the Hebrew layout, Shift+T and Backspace; Ctrl+C and Ctrl+Shift+C copy the
sum and the word, which xclip must read off the X clipboard as the digits
and as UTF-8 Hebrew; a pointed verse that xclip puts on the clipboard is
pasted by Ctrl+V and again by Shift+Insert, until the word is full; and the
context menu of a right click on the background copies the word again.
The same physical keys are typed again under the X layouts il and ru, where
Wine gives the keys scan codes of its own, and must enter the same word.

The word strip and every key are read off screenshots, pixel for pixel
against the built glyph strips; the result field by the digits each build
draws, learned from the field itself after clicks whose sums are known; the
setting is read with `wine reg query`. Then the Linux build is driven with
the same input on the same server, and both must show the same pixels in the
word strip and in every key and the same sums; how the rest of the two
client areas differ, and what each put on the clipboard and read off it, is
written to differences.txt, with the pictures beside it.

  wine_session_test.py --exe ORVANUME.exe --wine LOADER --wineserver SERVER
                       --wine-arch win32|win64 --linux-program P --art DIR --work DIR

LOADER is Wine's loader for the executable's word size (Debian's
/usr/lib/wine/wine for 32 bits, /usr/lib/wine/wine64 for 64). Where the
machine cannot execute the loader at all (a kernel without 32-bit x86
support refuses the 32-bit one), the session is not run: exit status 77.
"""

import argparse
import ctypes
import errno
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import pictures  # noqa: E402
from calculator_look import (ALEPH, BACKGROUND, BETH, DELETE, FINAL_KAPH, GLYPH_INSET,  # noqa: E402
                             GUIMEL, HEH, KEY_OFFSETS, KEY_SIZE, METHOD_STANDARD, SHALOM,
                             SHALOM_KEYS, SHIN, SPACE, STRIP, TAV, THOUSAND, TITLE, Strips,
                             hive_dword, keys_difference, strip_difference)
from x_session import Timeout, XServer, end_on_signals, wait_until  # noqa: E402

MAIN_DIALOG, ABOUT_BOX = (301, 142), (206, 82)  # template sizes in dialog units
# The calculator's client area in pixels: its template in the dialog units of
# 12-point MS Sans Serif, as Windows and the stand-in both lay it out.
MAIN_CLIENT = (677, 355)
# How Windows lists MS Sans Serif's raster sizes among its fonts.
DIALOG_FONT_ENTRY = "MS Sans Serif 8,10,12,14,18,24"

# Controls by their template rectangles (x, y, width, height) in dialog units.
MAIN_CONTROLS = {"result": (126, 22, 49, 11), "hover": (88, 129, 126, 10),
                 "clear": (271, 129, 23, 10), "exit": (7, 129, 23, 10)}
ABOUT_CONTROLS = {"color": (151, 63, 32, 10), "ok": (83, 61, 50, 14)}

# The classic Windows colour scheme, which the stand-in draws with; the Wine
# prefix is given it, so that both builds paint their keys in the same colours.
# Wine also draws the windows' frames itself, as Windows does, rather than
# leaving them to the window manager.
CLASSIC_COLORS = {
    "ButtonFace": (192, 192, 192), "ButtonShadow": (128, 128, 128),
    "ButtonHilight": (255, 255, 255), "ButtonLight": (192, 192, 192),
    "ButtonDkShadow": (0, 0, 0), "ButtonText": (0, 0, 0), "GrayText": (128, 128, 128),
    "Window": (255, 255, 255), "WindowText": (0, 0, 0), "WindowFrame": (0, 0, 0),
    "Menu": (192, 192, 192), "MenuText": (0, 0, 0), "MenuBar": (192, 192, 192),
    "Hilight": (0, 0, 128), "HilightText": (255, 255, 255), "MenuHilight": (0, 0, 128),
    "ActiveBorder": (192, 192, 192), "InactiveBorder": (192, 192, 192),
}
FACE = bytes(CLASSIC_COLORS["ButtonFace"])

# Further keys by index, beside those calculator_look names.
DALETH, VAV, ZAIN, YOD, LAMED, MEM, SAMEKH, TZADDI, RESH, FINAL_MEM, FINAL_PEH = \
    4, 6, 7, 10, 12, 13, 15, 18, 20, 25, 27

# The result field's sunken frame takes this many pixels on each side.
FIELD_FRAME = 3

# How each build draws the digits in its result field is learned from the
# field itself, after clicks on keys whose sum is known; between them the
# lessons show every digit once.
DIGIT_LESSONS = [("1234", [THOUSAND, RESH, LAMED, DALETH]),
                 ("567", [FINAL_KAPH, SAMEKH, ZAIN]),
                 ("890", [FINAL_PEH, TZADDI])]

# Typed on a US keyboard: Shin Heh Lamed Tav at their places in the Hebrew layout.
TYPED = "avk,"
TYPED_WORD = [SHIN, HEH, LAMED, TAV]
TYPED_SUM = "735"
TYPED_TEXT = "\u05e9\u05d4\u05dc\u05ea"

# The same physical keys typed under a Hebrew and a Russian X layout, by their
# X key codes (an evdev keyboard's: the set 1 scan code plus 8), so that each
# layout gives them its own characters; then T with Shift, and Backspace.
LAYOUTS = ("il", "ru")
TYPED_KEY_CODES = ["38", "55", "45", "59"]  # a v k ,
SHIFT_T, BACKSPACE = "shift+28", "22"

# A pointed verse (Genesis 1:3) with a maqaf and the sof pasuq at its end,
# and the letters it is typed as: the maqaf as a space, the points and the
# sof pasuq passed over. Pasted a second time, only its first four letters
# still fit in the word's 32.
VERSE = "וַיֹּאמֶר אֱלֹהִים יְהִי אוֹר וַיְהִי־אוֹר׃"
VERSE_WORD = [VAV, YOD, ALEPH, MEM, RESH, SPACE, ALEPH, LAMED, HEH, YOD, FINAL_MEM, SPACE,
              YOD, HEH, YOD, SPACE, ALEPH, VAV, RESH, SPACE, VAV, YOD, HEH, YOD, SPACE,
              ALEPH, VAV, RESH]
VERSE_SUM = "1373"
VERSE_AGAIN = [VAV, YOD, ALEPH, MEM]
VERSE_TWICE_SUM = "1430"
VERSE_TWICE_TEXT = "ויאמר אלהים יהי אור ויהי אור" + "ויאמ"

EXPECT_TIMEOUT = 30  # seconds for the screen to show a state
STALE_PASTES = 3     # pastes of the word Wine held before that are taken as Wine's lag
WINDOW_TIMEOUT = 60  # for a window to appear or go, a program to end
WINE_TIMEOUT = 180   # for Wine to make its prefix


class Failure(Exception):
    pass


class Wine:
    """A fresh Wine prefix in a temporary folder, made once, with the classic
    colours, Wine's own window frames and Windows' MS Sans Serif in its Fonts
    folder; close() ends its wineserver and removes it.

    Windows keeps MS Sans Serif, the raster font of the calculator's dialog,
    in its Fonts folder. A new Wine prefix holds no such file, and whether
    Wine finds its own copy elsewhere differs between machines: where it
    does not, it draws the dialog in some fontconfig face of other metrics,
    which lays the dialog out at another size. So the prefix is given the
    font file as Windows has it."""

    def __init__(self, x, loader, server, arch, dialog_font):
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
            fonts = os.path.join(self.environment["WINEPREFIX"], "drive_c", "windows", "Fonts")
            shutil.copyfile(dialog_font, os.path.join(fonts, os.path.basename(dialog_font)))
            settings = os.path.join(self.folder, "desktop.reg")
            with open(settings, "w") as f:
                f.write("REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Colors]\n")
                for name, rgb in CLASSIC_COLORS.items():
                    f.write(f'"{name}"="{rgb[0]} {rgb[1]} {rgb[2]}"\n')
                f.write('\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Decorated"="N"\n')
                f.write("\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\n"
                        f'"{DIALOG_FONT_ENTRY}"="{os.path.basename(dialog_font)}"\n')
            self.wine("regedit", "/S", settings)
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


def end_with_test():
    """Run in a child before it starts: the kernel ends it when the test's
    process goes, however that goes."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    os.setpgid(0, 0)


class Clipboard:
    """The X clipboard as xclip reads it."""

    READ_TIMEOUT = 10  # for the clipboard's owner to answer one read

    def __init__(self, x):
        self.x = x

    def read(self, target):
        """(what the clipboard holds as `target`, None), or (None, why not)."""
        try:
            done = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", target],
                                  env=self.x.environment(), stdin=subprocess.DEVNULL,
                                  capture_output=True, timeout=self.READ_TIMEOUT)
        except subprocess.TimeoutExpired:
            return None, f"its owner gave no answer within {self.READ_TIMEOUT} s"
        if done.returncode != 0:
            return None, done.stderr.decode(errors="replace").strip() or \
                f"xclip ended with status {done.returncode}"
        return done.stdout, None

    def expect(self, build, what, text):
        """Waits until the clipboard holds `text` as UTF-8, the owner
        publishing it in its own time; returns the targets it offers."""
        last = {"why": "nothing read yet"}

        def attempt():
            data, why = self.read("UTF8_STRING")
            if data == text.encode():
                return True
            last["why"] = why or f"it holds {data.decode(errors='replace')!r}"
            return None
        try:
            wait_until(f"{build.name}: {what} on the clipboard", attempt, EXPECT_TIMEOUT, 0.1)
        except Timeout:
            raise Failure(f"{build.name} build, {what}: the clipboard never held {text!r} "
                          f"within {EXPECT_TIMEOUT} s ({last['why']})")
        targets, _ = self.read("TARGETS")
        return targets.decode(errors="replace").split() if targets else []


class ClipboardOffer:
    """Text that xclip holds on the X clipboard, as a person copies it in
    another program, until another program takes the clipboard or close();
    it tells how many times the text has been read."""

    def __init__(self, x, text, path):
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        self.output = b""
        self.process = subprocess.Popen(
            ["xclip", "-i", "-selection", "clipboard", "-t", "UTF8_STRING", "-verbose", path],
            env=x.environment(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, preexec_fn=end_with_test)
        try:
            self.wait("xclip to take the clipboard",
                      lambda: b"Waiting for selection requests" in self.output)
        except BaseException:
            self.close()
            raise

    def served(self):
        """How many times the text has been read so far (xclip counts the
        reads of the text itself, not the questions which targets it offers)."""
        while self.process.stdout and select.select([self.process.stdout], [], [], 0)[0]:
            chunk = os.read(self.process.stdout.fileno(), 4096)
            if not chunk:
                break
            self.output += chunk
        numbers = re.findall(rb"selection request number (\d+)", self.output)
        return int(numbers[-1]) - 1 if numbers else 0

    def wait(self, what, condition, timeout=EXPECT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while not condition():
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure(f"{what}: nothing after {timeout} s (xclip said: "
                              f"{self.output.decode(errors='replace').strip()!r})")
            if select.select([self.process.stdout], [], [], left)[0]:
                chunk = os.read(self.process.stdout.fileno(), 4096)
                if not chunk:
                    raise Failure(f"{what}: xclip ended with status {self.process.wait(5)} "
                                  f"({self.output.decode(errors='replace').strip()!r})")
                self.output += chunk

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(5)
        self.process.stdout.close()


class WindowsBuild:
    name = "windows"
    # Wine learns that another program has taken the X clipboard in its own
    # time: a paste just after may still find the text it held before.
    may_paste_what_it_held = True
    SETTING = r"HKEY_CURRENT_USER\Software\ORVANUME\ORVANUME\NUME_Options"

    def __init__(self, x, options, work):
        self.x = x
        # The program keeps its file name, which is its application name.
        self.exe = os.path.join(work, "ORVANUME.exe")
        shutil.copyfile(options.exe, self.exe)
        self.wine = Wine(x, options.wine, options.wineserver, options.wine_arch,
                         options.dialog_font)

    def start(self):
        return self.x.start([self.wine.loader, self.exe], **self.wine.environment)

    def windows(self, program):
        return self.x.visible_windows(**{"class": "^orvanume\\.exe$"})

    def stored(self, name):
        status, out = self.wine.wine("reg", "query", self.SETTING, "/v", name, check=False)
        if status != 0:
            return None
        found = re.findall(rf"^\s*{name}\s+(REG_\w+)\s+(\S+)\s*$", out, re.M)
        if len(found) != 1:
            raise Failure(f"wine reg query shows {name} {len(found)} times:\n{out}")
        kind, value = found[0]
        if kind != "REG_DWORD":
            raise Failure(f"{name} is stored as {kind}, not REG_DWORD")
        return int(value, 0)

    def close(self):
        self.wine.close()


class LinuxBuild:
    name = "linux"
    # The Linux build reads the X clipboard when the program opens its own.
    may_paste_what_it_held = False

    def __init__(self, x, program, work):
        self.x = x
        self.program = program
        self.hive = os.path.join(work, "hive.reg")

    def start(self):
        return self.x.start([self.program], ORVA_WIN32_USER_HIVE=self.hive, ORVA_SCALE="1")

    def windows(self, program):
        return self.x.visible_windows(pid=program.pid)

    def stored(self, name):
        try:
            return hive_dword(self.hive, name)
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


def glyphs(field):
    """The glyphs in a field's inside, from left to right: each run of
    columns with a pixel other than the field's face colour, the field's
    height high."""
    face = bytes(field.pixel(0, 0))
    rows = [field.row(y) for y in range(field.height)]
    inked = [any(row[3 * x:3 * x + 3] != face for row in rows) for x in range(field.width)]
    found, start = [], None
    for x, ink in enumerate(inked + [False]):
        if ink and start is None:
            start = x
        elif not ink and start is not None:
            found.append(field.crop(start, 0, x - start, field.height))
            start = None
    return found


def still():
    """A check that passes on a picture the same as the one it saw last."""
    last = {"rgb": None}

    def check(picture):
        same = picture.rgb == last["rgb"]
        last["rgb"] = picture.rgb
        return None if same else "the window still changes"
    return check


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
        if tuple(self.client[2:]) != MAIN_CLIENT:
            saved = os.path.join(session.work, f"{build.name}-laid-out.png")
            pictures.write_png(saved, self.picture())
            raise Failure(f"the {build.name} build lays its client area out at "
                          f"{self.client[2]} x {self.client[3]}, not {MAIN_CLIENT[0]} x "
                          f"{MAIN_CLIENT[1]}: its dialog font is not MS Sans Serif ({saved})")
        self.digits = {}  # the result field's glyphs by digit, once learned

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

    def type(self, text):
        """Characters typed on the keyboard, each by the key that gives it."""
        self.x.xdotool("type", "--delay", 80, text)

    def right_click_background(self):
        """A right click on the dialog's background, left of the result field."""
        left, top, _, _ = self.client
        point = left + 8, top + STRIP[1] + STRIP[3] + 20
        picture = self.picture()
        if picture is None or bytes(picture.pixel(*point)) != BACKGROUND:
            raise Failure(f"{self.build.name} build: {point} is not the dialog's background")
        self.x.xdotool("mousemove", *self.screen_point(point), "click", 3)

    # What a person sees, each check giving None or what is wrong

    def strip_shows(self, word, strip):
        return lambda picture: strip_difference(picture, self.client, self.session.strips, word, strip)

    def keys_show(self, strip):
        return lambda picture: keys_difference(picture, self.key_rect, self.session.strips, strip, FACE)

    def result_glyphs(self, picture):
        """What the result field shows, as its glyphs from left to right,
        or None where no field is found."""
        rect = control_bounds(picture, scaled(MAIN_CONTROLS["result"], self.client, MAIN_DIALOG))
        if rect is None:
            return None
        x, y, w, h = rect
        return glyphs(picture.crop(x + FIELD_FRAME, y + FIELD_FRAME,
                                   w - 2 * FIELD_FRAME, h - 2 * FIELD_FRAME))

    def read_result(self, picture):
        """The result field's text, by the digits learned: "?" for a glyph
        that is none of them."""
        shown = self.result_glyphs(picture)
        if shown is None:
            return None
        return "".join(next((digit for digit, known in self.digits.items()
                             if (known.width, known.rgb) == (glyph.width, glyph.rgb)), "?")
                       for glyph in shown)

    def result_reads(self, text):
        def check(picture):
            read = self.read_result(picture)
            return None if read == text else f"the result field reads {read!r}, not {text!r}"
        return check

    def result_has(self, count):
        def check(picture):
            shown = self.result_glyphs(picture)
            found = "no" if shown is None else len(shown)
            return None if found == count else f"the result field shows {found} glyphs, not {count}"
        return check

    def learn_digits(self, digits, picture):
        """Keeps the glyphs the result field shows in `picture` as `digits`."""
        for digit, glyph in zip(digits, self.result_glyphs(picture)):
            known = self.digits.setdefault(digit, glyph)
            if (known.width, known.rgb) != (glyph.width, glyph.rgb):
                raise Failure(f"{self.build.name} build: the result field draws {digit} in two ways")

    def shows(self, state, *checks):
        """Waits until the window passes every check, and keeps that picture
        as the state's."""
        _, picture = self.shows_one(state, {state: checks})
        self.session.record(self, state, picture)
        return picture

    def shows_one(self, state, outcomes):
        """Waits until the window passes every check of one of the outcomes
        (name -> checks); gives its name and the picture. Where none comes,
        the failure tells what the first one lacks."""
        last = {"why": "no screenshot yet", "picture": None}

        def attempt():
            picture = self.picture()
            if picture is None:
                last.update(why="the window has gone", picture=None)
                return None
            first = None
            for name, checks in outcomes.items():
                why = next((w for w in (check(picture) for check in checks) if w), None)
                if why is None:
                    return name, picture
                first = first or why
            last.update(why=first, picture=picture)
            return None
        try:
            return wait_until(f"{self.build.name}: {state}", attempt, EXPECT_TIMEOUT)
        except Timeout:
            saved = os.path.join(self.session.work, f"failed-{self.build.name}.png")
            pictures.write_png(saved, last["picture"] or self.x.screenshot())
            raise Failure(f"{self.build.name} build, {state}: {last['why']} (the window is in {saved})")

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
        stored = self.build.stored("ColorMode")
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
        self.readings = {}  # (build name, state) -> the digits the result field shows
        self.clipboard_seen = {}  # (build name, what) -> what the clipboard shows of it
        self.digits = {}  # build name -> the result field's digits, learned in the second run
        self.x = XServer(1024, 768, os.path.join(self.work, "x.log"))
        self.builds = []
        try:
            # A window manager, as on a desktop, binding no keys of its own,
            # so that Alt+Space reaches the program.
            self.x.start_window_manager(["openbox", "--config-file", options.openbox_config])
            self.builds.append(WindowsBuild(self.x, options, self.work))
            self.builds.append(LinuxBuild(self.x, options.linux_program, self.work))
            self.clipboard = Clipboard(self.x)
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
            self.counting_runs(build)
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
        self.typing(c, "black")
        self.layouts(c, "black")
        c.exit()
        c.expect_stored(0, "after a run without a switch")

    def counting_runs(self, build):
        """Standard chosen from the context menu by its mnemonic, stored at
        once; Shalom typed as a k u o reads 376, and again after a restart.
        The result field's digits are the ones the run before learned."""
        def start():
            c = Calculator(self, build, "black")
            c.digits = dict(self.digits[build.name])
            return c

        def shalom(c, state):
            c.key(*SHALOM_KEYS)
            c.shows(state, c.strip_shows(SHALOM, "black"), c.keys_show("black"),
                    c.result_reads("376"))
            self.readings[(build.name, state)] = "376"
            c.exit()
            if build.stored("Method") != METHOD_STANDARD:
                raise Failure(f"{build.name} build, {state}: the standard count is not stored")

        c = start()
        c.shows("black before the choice of the standard count", c.strip_shows([], "black"),
                c.keys_show("black"))
        c.right_click_background()
        wait_until(f"{build.name}: the context menu", lambda: c.other_windows() or None,
                   WINDOW_TIMEOUT)
        c.key("s")
        wait_until(f"{build.name}: the context menu to close",
                   lambda: None if c.other_windows() else True, WINDOW_TIMEOUT)
        wait_until(f"{build.name}: the standard count stored",
                   lambda: build.stored("Method") == METHOD_STANDARD or None, WINDOW_TIMEOUT)
        shalom(c, "Shalom typed, counted standard")
        shalom(start(), "Shalom typed after the restart")

    def typing(self, c, strip):
        """The keyboard and the clipboard: a word typed, Shift+T and
        Backspace, the sum and the word copied, a verse copied in another
        program pasted by Ctrl+V and again by Shift+Insert, and the word
        copied from the context menu."""
        build = c.build

        def typed(state, word, digits):
            c.shows(state, c.strip_shows(word, strip), c.keys_show(strip), c.result_reads(digits))
            self.readings[(build.name, state)] = digits

        def copied(what, text):
            targets = self.clipboard.expect(build, what, text)
            self.clipboard_seen[(build.name, what)] = f"{text!r}, offered as {' '.join(targets)}"

        for digits, word in DIGIT_LESSONS:
            c.click("clear")
            for key in word:
                c.click_key(key)
            picture = c.shows(f"{digits} clicked", c.strip_shows(word, strip), c.keys_show(strip),
                              c.result_has(len(digits)), still())
            c.learn_digits(digits, picture)
            self.readings[(build.name, f"{digits} clicked")] = digits
        if len({(g.width, g.rgb) for g in c.digits.values()}) != 10:
            raise Failure(f"{build.name} build: the result field draws two digits alike")
        self.digits[build.name] = c.digits

        c.click("clear")
        typed("Clear before typing", [], "0")
        c.type(TYPED)
        typed(f"{TYPED} typed", TYPED_WORD, TYPED_SUM)
        c.key("shift+t")
        typed("Shift+T", TYPED_WORD + [THOUSAND], str(int(TYPED_SUM) + 1000))
        c.key("BackSpace")
        typed("Backspace", TYPED_WORD, TYPED_SUM)
        c.key("ctrl+c")
        copied("Ctrl+C", TYPED_SUM)
        c.key("ctrl+shift+c")
        copied("Ctrl+Shift+C", TYPED_TEXT)

        c.click("clear")
        typed("Clear before the paste", [], "0")
        offer = ClipboardOffer(self.x, VERSE, os.path.join(self.work, "verse.txt"))
        try:
            copied("the verse xclip offers", VERSE)
            offer.wait("xclip to count the session's own read", lambda: offer.served() > 0)
            ours = offer.served()
            verse = [c.strip_shows(VERSE_WORD, strip), c.keys_show(strip), c.result_reads(VERSE_SUM)]
            held = [c.strip_shows(TYPED_WORD, strip), c.result_reads(TYPED_SUM)]
            again = 0
            while True:
                c.key("ctrl+v")
                state = "the verse pasted by Ctrl+V"
                outcome, picture = c.shows_one(state, {"verse": verse, "held": held})
                if outcome == "verse":
                    break
                # The word copied last, which Wine still held.
                if not build.may_paste_what_it_held or again == STALE_PASTES:
                    raise Failure(f"{build.name} build, {state}: the word copied before "
                                  f"came instead, {again + 1} times")
                again += 1
                c.click("clear")
                typed("Clear before the paste", [], "0")
            self.record(c, state, picture)
            self.readings[(build.name, state)] = VERSE_SUM
            c.key("shift+Insert")
            typed("the verse again by Shift+Insert", VERSE_WORD + VERSE_AGAIN, VERSE_TWICE_SUM)
            self.clipboard_seen[(build.name, "the program's reads of the verse from xclip")] = \
                str(offer.served() - ours) + (f" (after {again} paste(s) of the word copied "
                                              "before)" if again else "")
        finally:
            offer.close()

        c.right_click_background()
        wait_until(f"{build.name}: the context menu", lambda: c.other_windows() or None,
                   WINDOW_TIMEOUT)
        c.key("w")
        wait_until(f"{build.name}: the context menu to close",
                   lambda: None if c.other_windows() else True, WINDOW_TIMEOUT)
        copied("Copy word from the context menu", VERSE_TWICE_TEXT)

    def layouts(self, c, strip):
        """The word typed again under each of LAYOUTS, Shift+T and Backspace
        as under the US one; the US layout is set back at the end."""
        def typed(state, word, digits):
            c.shows(state, c.strip_shows(word, strip), c.keys_show(strip), c.result_reads(digits))
            self.readings[(c.build.name, state)] = digits

        def set_layout(layout):
            status, _ = self.x.run("setxkbmap", layout)
            if status != 0:
                raise Failure(f"setxkbmap {layout} failed ({status})")
        try:
            for layout in LAYOUTS:
                c.click("clear")
                typed(f"Clear before typing under {layout}", [], "0")
                set_layout(layout)
                c.key(*TYPED_KEY_CODES)
                typed(f"{TYPED} typed under {layout}", TYPED_WORD, TYPED_SUM)
                c.key(SHIFT_T)
                typed(f"Shift+T under {layout}", TYPED_WORD + [THOUSAND],
                      str(int(TYPED_SUM) + 1000))
                c.key(BACKSPACE)
                typed(f"Backspace under {layout}", TYPED_WORD, TYPED_SUM)
        finally:
            set_layout("us")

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
            read = self.readings.get(("windows", state))
            if read is not None:
                stray.insert(0, f"the result field reads {read} in both, each in its own font")
            notes.append(f"  {state}: the word strip and all 30 keys are the same"
                         + "".join(f"; {line}" for line in stray))
        notes.append("The clipboard, read with xclip (Windows under Wine, then Linux):")
        for (name, what), seen in self.clipboard_seen.items():
            if name == "windows":
                other = self.clipboard_seen[("linux", what)]
                notes.append(f"  {what}: " + (f"{seen} by both" if seen == other else
                                              f"{seen}; {other}"))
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
        frames = frame_colors(win, a), frame_colors(lin, b)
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


def frame_colors(picture, rect, depth=4):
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
    parser.add_argument("--dialog-font", required=True,
                        help="MS Sans Serif as Windows has it (sserife.fon)")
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
