"""What the calculator shows, as the end-to-end sessions read it off the
screen: where its keys and word strip are in the client area, which cells of
the built glyph strips they must show, and the colour mode its hive stores."""

import os
import re

import pictures

TITLE = "ORVA NUMERIKA"


def _art_background():
    """The colour the glyph art's key gives its background symbol '.': the
    strips' background and the dialog's (a unit test holds the program to it)."""
    art = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "art",
                       "glyphs.txt")
    with open(art) as f:
        return bytes.fromhex(re.search(r"^key \. #([0-9A-Fa-f]{6})", f.read(), re.M).group(1))


BACKGROUND = _art_background()
KEY_SIZE, CELL, GLYPH_INSET = 36, 30, 3
SLOT_WIDTH, SLICE_LEFT = 20, 4       # a strip slot shows columns 4 ... 23 of its cell
STRIP = (10, 10, 640, 30)            # the word strip in the client: 32 slots, right to left
SLOTS = 32

# Each key's top-left corner from the keyboard origin, by key index.
KEY_OFFSETS = [
    (120, 100), (200, 100),
    (80, 140), (120, 140), (160, 140), (200, 140), (240, 140), (280, 140), (320, 140),
    (80, 180), (120, 180), (160, 180), (200, 180), (240, 180), (280, 180), (320, 180),
    (80, 220), (120, 220), (160, 220), (200, 220), (240, 220), (280, 220), (320, 220),
    (280, 100),
    (84, 270), (130, 270), (176, 270), (222, 270), (268, 270), (314, 270),
]
SPACE, ALEPH, BETH, GUIMEL, HEH, VAV, LAMED, SHIN, TAV, DELETE, FINAL_KAPH, FINAL_MEM, THOUSAND = \
    0, 1, 2, 3, 5, 6, 12, 21, 22, 23, 24, 25, 29
# Shalom as typed on a US keyboard: a k u o are Shin, Lamed, Vav and final Mem
# at their places in the standard Hebrew layout.
SHALOM, SHALOM_KEYS = [SHIN, LAMED, VAV, FINAL_MEM], ["a", "k", "u", "o"]
METHOD_STANDARD = 1  # the stored "Method" of the standard count


class Strips:
    """The built glyph strips, "colour" and "black"."""

    def __init__(self, art):
        def read(name):
            with open(os.path.join(art, name), "rb") as f:
                return pictures.read_bmp8(f.read())
        self.by_name = {"colour": read("glyphs_color.bmp"), "black": read("glyphs_mono.bmp")}

    def cell(self, strip, index):
        return self.by_name[strip].crop(CELL * index, 0, CELL, CELL)

    def on_key(self, strip, index, face):
        """A key's glyph as drawn: the cell's background is transparent over the face."""
        cell = self.cell(strip, index)
        return pictures.Picture(CELL, CELL, b"".join(
            face if cell.rgb[i:i + 3] == BACKGROUND else cell.rgb[i:i + 3]
            for i in range(0, len(cell.rgb), 3)))


def strip_difference(picture, client, strips, word, strip):
    """Where the word strip of the client at `client` (its top-left corner in
    the picture) does not show `word` from `strip`, or None."""
    for slot in range(SLOTS):
        cell = word[slot] if slot < len(word) else SPACE
        expected = strips.cell(strip, cell).crop(SLICE_LEFT, 0, SLOT_WIDTH, CELL)
        shown = picture.crop(client[0] + STRIP[0] + STRIP[2] - SLOT_WIDTH * (slot + 1),
                             client[1] + STRIP[1], SLOT_WIDTH, CELL)
        wrong = pictures.first_difference(shown, expected)
        if wrong:
            return f"strip slot {slot} is not {strip} cell {cell}: {wrong}"
    return None


def keys_difference(picture, key_rect, strips, strip, face):
    """The first key, at key_rect(index) in the picture, that does not show
    its own cell of `strip` over the button face, or None."""
    for index in range(len(KEY_OFFSETS)):
        left, top, _, _ = key_rect(index)
        shown = picture.crop(left + GLYPH_INSET, top + GLYPH_INSET, CELL, CELL)
        wrong = pictures.first_difference(shown, strips.on_key(strip, index, face))
        if wrong:
            return f"key {index} does not show {strip} cell {index}: {wrong}"
    return None


def hive_dword(path, name):
    """The DWORD value `name` a hive file holds, or None; ValueError when it
    holds the value more than once."""
    try:
        with open(path) as f:
            text = f.read()
    except FileNotFoundError:
        return None
    found = re.findall(rf'^"{name}"=dword:([0-9a-f]{{8}})$', text, re.I | re.M)
    if len(found) > 1:
        raise ValueError(f"the hive holds {name} {len(found)} times")
    return int(found[0], 16) if found else None


def hive_color_mode(path):
    return hive_dword(path, "ColorMode")
