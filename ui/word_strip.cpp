// The word strip: the word's letters right to left across the top of the
// calculator dialog, composed off screen and copied to the window at once.
#include "orvanume_dlg.h"

#include "glyph_strip.h"

namespace
{
const int STRIP_LEFT = 10;
const int STRIP_TOP = 10;
const int SLOT_WIDTH = 20;
const int STRIP_WIDTH = SLOT_WIDTH * MAX_LETTERS; // 640
const int SLICE_LEFT = 4;                         // columns 4 ... 23 of a cell
} // namespace

void CORVANUMEDlg::PaintWordStrip(CDC* pDC)
{
    CDC glyphDC, composeDC;
    CBitmap compose;
    if (!glyphDC.CreateCompatibleDC(pDC) || !composeDC.CreateCompatibleDC(pDC) ||
        !compose.CreateCompatibleBitmap(pDC, STRIP_WIDTH, GLYPH_SIZE))
        return;
    CBitmap* pOldGlyph = glyphDC.SelectObject(&m_glyphs);
    if (pOldGlyph == NULL)
        return; // no strip loaded: the window keeps its background
    CBitmap* pOldCompose = composeDC.SelectObject(&compose);

    // Every slot is painted: free slots hold 0, the blank cell. The first
    // letter stands at the right end.
    for (int k = 0; k < MAX_LETTERS; k++)
    {
        const int nCell = m_word.m_letters[k];
        composeDC.BitBlt(STRIP_WIDTH - SLOT_WIDTH * (k + 1), 0, SLOT_WIDTH, GLYPH_SIZE, &glyphDC,
                         GLYPH_SIZE * nCell + SLICE_LEFT, 0, SRCCOPY);
    }
    pDC->BitBlt(STRIP_LEFT, STRIP_TOP, STRIP_WIDTH, GLYPH_SIZE, &composeDC, 0, 0, SRCCOPY);

    glyphDC.SelectObject(pOldGlyph);
    composeDC.SelectObject(pOldCompose);
    glyphDC.DeleteDC();
    composeDC.DeleteDC();
    compose.DeleteObject();
}
