// The About item of the calculator's system menu: runs the About box and,
// when the user confirms another colour mode, switches the glyph strip that
// the word strip and every key draw from.
#include "orvanume_dlg.h"

#include "about_dlg.h"

void CORVANUMEDlg::ShowAboutBox()
{
    CAboutDlg dlgAbout;
    dlgAbout.m_color = m_colorMode;
    dlgAbout.DoModal(); // OK reads the check box; Escape leaves m_color as set

    if (dlgAbout.m_color == m_colorMode)
        return;

    m_colorMode = dlgAbout.m_color;
    LoadGlyphs(); // no device context holds the old strip now
    for (int i = 0; i < KEY_COUNT; i++)
    {
        m_keys[i].m_pGlyphs = &m_glyphs;
        m_keys[i].ShowWindow(SW_SHOW);
    }
    // The dialog does not clip its children, so this repaints the keys too.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
