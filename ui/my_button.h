// The on-screen key: an owner-drawn push button that draws its glyph cell
// with the strip's background made transparent, and posts the key-pressed and
// pointer-over commands to its parent.
#pragma once

#include <afxwin.h>

class CmyButton : public CButton
{
public:
    CmyButton();
    virtual ~CmyButton();

    CBitmap* m_pGlyphs; // the dialog's strip; not owned
    int m_index;        // key index: the glyph cell and the number reported

protected:
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    afx_msg void OnClicked();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void DrawGlyph(CDC* pDC, int x, int y);
};
