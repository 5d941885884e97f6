#include "my_button.h"

#include "glyph_strip.h"
#include "resource.h"

CmyButton::CmyButton() : m_pGlyphs(NULL), m_index(0) {}

CmyButton::~CmyButton() {}

// An owner-drawn button reports the second click of a double click as
// BN_DOUBLECLICKED only, so both notifications are a key press: a doubled
// letter then counts twice.
BEGIN_MESSAGE_MAP(CmyButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_CONTROL_REFLECT(BN_DOUBLECLICKED, OnClicked)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CmyButton::OnClicked()
{
    GetParent()->PostMessage(WM_COMMAND, ID_KEY_PRESSED, m_index);
}

void CmyButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    GetParent()->PostMessage(WM_COMMAND, ID_KEY_HOVER, m_index);
}

void CmyButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (m_pGlyphs == NULL)
        return;

    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    const BOOL bPressed = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;

    // A focus change alone leaves the frame as it is; no focus rectangle.
    if (lpDrawItemStruct->itemAction != ODA_FOCUS)
        pDC->DrawFrameControl(&rect, DFC_BUTTON, DFCS_BUTTONPUSH | (bPressed ? DFCS_PUSHED : 0));

    // A pressed key moves its glyph one pixel to the right, not down.
    const int x = rect.left + (rect.Width() - GLYPH_SIZE) / 2 + (bPressed ? 1 : 0);
    const int y = rect.top + (rect.Height() - GLYPH_SIZE) / 2;
    DrawGlyph(pDC, x, y);
}

// Draws cell m_index at (x, y) so that background pixels leave the face as it
// was: ink XOR face, masked, XOR ink again.
void CmyButton::DrawGlyph(CDC* pDC, int x, int y)
{
    const int xCell = GLYPH_SIZE * m_index;

    CDC glyphDC, maskDC, workDC;
    CBitmap mask, work;
    if (!glyphDC.CreateCompatibleDC(pDC) || !maskDC.CreateCompatibleDC(pDC) ||
        !workDC.CreateCompatibleDC(pDC) || !mask.CreateBitmap(GLYPH_SIZE, GLYPH_SIZE, 1, 1, NULL) ||
        !work.CreateCompatibleBitmap(pDC, GLYPH_SIZE, GLYPH_SIZE))
        return;
    CBitmap* pOldGlyph = glyphDC.SelectObject(m_pGlyphs);
    if (pOldGlyph == NULL)
        return; // no strip loaded: the face stays as drawn
    CBitmap* pOldMask = maskDC.SelectObject(&mask);
    CBitmap* pOldWork = workDC.SelectObject(&work);

    workDC.BitBlt(0, 0, GLYPH_SIZE, GLYPH_SIZE, pDC, x, y, SRCCOPY);
    // Background pixels become 1 in the mask, ink 0.
    glyphDC.SetBkColor(BACKGROUND_COLOR);
    maskDC.BitBlt(0, 0, GLYPH_SIZE, GLYPH_SIZE, &glyphDC, xCell, 0, SRCCOPY);
    // The work context keeps a new context's white background and black text,
    // so the mask turns into white (keep) and black (clear) there.
    workDC.BitBlt(0, 0, GLYPH_SIZE, GLYPH_SIZE, &glyphDC, xCell, 0, SRCINVERT);
    workDC.BitBlt(0, 0, GLYPH_SIZE, GLYPH_SIZE, &maskDC, 0, 0, SRCAND);
    workDC.BitBlt(0, 0, GLYPH_SIZE, GLYPH_SIZE, &glyphDC, xCell, 0, SRCINVERT);
    pDC->BitBlt(x, y, GLYPH_SIZE, GLYPH_SIZE, &workDC, 0, 0, SRCCOPY);

    glyphDC.SelectObject(pOldGlyph);
    maskDC.SelectObject(pOldMask);
    workDC.SelectObject(pOldWork);
    glyphDC.DeleteDC();
    maskDC.DeleteDC();
    workDC.DeleteDC();
    mask.DeleteObject();
    work.DeleteObject();
}
