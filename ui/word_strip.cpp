// The word strip: the word's letters right to left across the top of the
// calculator dialog, composed off screen and copied to the window at once.
#include "orvanume_dlg.h"

#include "glyph_strip.h"

void CORVANUMEDlg::PaintWordStrip(CDC* pDC)
{
    CDC glyphDC, composeDC;
    CBitmap compose;
    if (!glyphDC.CreateCompatibleDC(pDC) || !composeDC.CreateCompatibleDC(pDC) ||
        !compose.CreateCompatibleBitmap(pDC, STRIP_WIDTH, STRIP_HEIGHT))
        return;
    CBitmap* pOldGlyph = glyphDC.SelectObject(&m_glyphs);
    if (pOldGlyph == NULL)
        return; // no strip loaded: the window keeps its background
    CBitmap* pOldCompose = composeDC.SelectObject(&compose);

    // Every slot the paint may show is painted: free slots hold 0, the blank
    // cell. The first letter stands at the right end.
    CRect clip, shown;
    pDC->GetClipBox(&clip);
    for (int k = 0; k < MAX_LETTERS; k++)
    {
        const CRect slot = WordSlotArea(k);
        if (!::IntersectRect(&shown, &slot, &clip))
            continue;
        const int nCell = m_word.m_letters[k];
        composeDC.BitBlt(STRIP_WIDTH - SLOT_WIDTH * (k + 1), 0, SLOT_WIDTH, STRIP_HEIGHT, &glyphDC,
                         GLYPH_SIZE * nCell + SLICE_LEFT, 0, SRCCOPY);
    }
    pDC->BitBlt(STRIP_LEFT, STRIP_TOP, STRIP_WIDTH, STRIP_HEIGHT, &composeDC, 0, 0, SRCCOPY);

    glyphDC.SelectObject(pOldGlyph);
    composeDC.SelectObject(pOldCompose);
    glyphDC.DeleteDC();
    composeDC.DeleteDC();
    compose.DeleteObject();
}
