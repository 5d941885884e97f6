// Letters from the physical keyboard: each letter key enters the letter at
// its place in the standard Hebrew layout, whatever layout is active, taking
// the path of a click on its on-screen key, which shows pressed while the
// physical key is held. The copy and paste shortcuts come first.
#include "orvanume_dlg.h"

#include "hebrew_keyboard.h"

BOOL CORVANUMEDlg::PreTranslateMessage(MSG* pMsg)
{
    // The dialog and its controls only: the About box's keys pass by here
    // on their way to its owner.
    if (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))
    {
        if (m_hAccel != NULL && ::TranslateAccelerator(m_hWnd, m_hAccel, pMsg))
            return TRUE;
        if (TypeLetter(pMsg))
            return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CORVANUMEDlg::TypeLetter(const MSG* pMsg)
{
    // A key with Alt comes as WM_SYSKEYDOWN, and one with Ctrl is a shortcut:
    // neither is a letter.
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_KEYUP)
        return FALSE;
    if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0)
        return FALSE;
    const DWORD flags = static_cast<DWORD>(pMsg->lParam);
    if ((flags & 0x01000000) != 0)
        return FALSE; // the keys of the extended block are never letters
    const UINT nScanCode = (flags >> 16) & 0xFF;
    const int nKey = KeyOfScanCode(nScanCode, ::GetKeyState(VK_SHIFT) < 0);
    if (!IsKeyIndex(nKey))
        return FALSE;
    if (pMsg->message == WM_KEYDOWN)
    {
        m_keys[nKey].SendMessage(BM_SETSTATE, TRUE);
        PostMessage(WM_COMMAND, ID_KEY_PRESSED, nKey);
    }
    else
    {
        // Shift may have gone before the key: both keys it could have shown.
        m_keys[KeyOfScanCode(nScanCode, FALSE)].SendMessage(BM_SETSTATE, FALSE);
        m_keys[KeyOfScanCode(nScanCode, TRUE)].SendMessage(BM_SETSTATE, FALSE);
    }
    return TRUE;
}
