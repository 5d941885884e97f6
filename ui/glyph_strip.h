// The glyph strips' layout as the program relies on it, and the word strip
// that shows the word from them: 30 cells of 30 x 30 pixels, one per key
// index, on a background colour that the keys treat as transparent and that
// the calculator dialog paints its own background with. The art
// (res/art/glyphs.txt) draws the cells; a test holds its background to
// BACKGROUND_COLOR.
#pragma once

#include <afxwin.h>

#include "resource.h"
#include "word.h"

const int GLYPH_SIZE = 30; // a cell is a square of this many pixels
const COLORREF BACKGROUND_COLOR = RGB(169, 180, 186);

// The word strip in the dialog's client area: one slot per letter, the first
// at the right end, each showing columns SLICE_LEFT ... SLICE_LEFT +
// SLOT_WIDTH - 1 of its letter's cell.
const int STRIP_LEFT = 10;
const int STRIP_TOP = 10;
const int SLOT_WIDTH = 20;
const int SLICE_LEFT = 4;
const int STRIP_WIDTH = SLOT_WIDTH * MAX_LETTERS; // 640
const int STRIP_HEIGHT = GLYPH_SIZE;

// What a change of the word repaints: the strip and a margin as wide as its
// left one all round.
inline CRect WordStripArea()
{
    return CRect(0, 0, 2 * STRIP_LEFT + STRIP_WIDTH, 2 * STRIP_TOP + STRIP_HEIGHT);
}

// Where slot nSlot (the word's letter nSlot, 0 the first) stands in the
// client area: the first letter at the right end.
inline CRect WordSlotArea(int nSlot)
{
    const int nLeft = STRIP_LEFT + STRIP_WIDTH - SLOT_WIDTH * (nSlot + 1);
    return CRect(nLeft, STRIP_TOP, nLeft + SLOT_WIDTH, STRIP_TOP + STRIP_HEIGHT);
}

// The strip a colour mode selects: 1 the colour strip, any other value black.
inline UINT GlyphStripId(int nColorMode)
{
    return nColorMode == 1 ? IDB_GLYPHS_COLOR : IDB_GLYPHS_MONO;
}
