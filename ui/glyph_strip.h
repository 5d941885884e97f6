// The glyph strips' layout as the program relies on it: 30 cells of 30 x 30
// pixels, one per key index, on a background colour that the keys treat as
// transparent and that the calculator dialog paints its own background with.
#pragma once

#include <afxwin.h>

#include "resource.h"

const int GLYPH_SIZE = 30; // a cell is a square of this many pixels
const COLORREF BACKGROUND_COLOR = RGB(169, 180, 186);

// The strip a colour mode selects: 1 the colour strip, any other value black.
inline UINT GlyphStripId(int nColorMode)
{
    return nColorMode == 1 ? IDB_GLYPHS_COLOR : IDB_GLYPHS_MONO;
}
