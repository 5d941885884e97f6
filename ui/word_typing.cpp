// Letters from the physical keyboard: each letter key enters the letter at
// its place in the standard Hebrew layout, whatever layout is active, taking
// the path of a click on its on-screen key, which shows pressed while the
// physical key is held. The copy and paste shortcuts come first.
#include "orvanume_dlg.h"

#include "hebrew_keyboard.h"

namespace
{

// The character the active layout puts on a key pressed alone, 0 for none:
// no Shift and no Caps Lock held, so that it names the key's place.
WCHAR LayoutCharacter(UINT nVirtualKey, UINT nScanCode)
{
    const BYTE keyState[256] = {};
    WCHAR chars[4];
    // Flag 4 (Windows 10 1607 and later) leaves the keyboard's state, with a
    // dead key waiting in it, as it was.
    return ::ToUnicode(nVirtualKey, nScanCode, keyState, chars, 4, 4) == 1 ? chars[0] : 0;
}

// The on-screen key a key message names, -1 for none.
int KeyOfMessage(const MSG* pMsg, BOOL bShift)
{
    const UINT nScanCode = (static_cast<DWORD>(pMsg->lParam) >> 16) & 0xFF;
    if (IsStandardScanCode(nScanCode))
        return KeyOfScanCode(nScanCode, bShift);
    // A key the system could not place: Wine gives the keys of a layout it
    // does not know codes of its own.
    const UINT nVirtualKey = static_cast<UINT>(pMsg->wParam);
    return KeyOfUnplacedKey(nVirtualKey, LayoutCharacter(nVirtualKey, nScanCode), bShift);
}

} // namespace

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
    if ((static_cast<DWORD>(pMsg->lParam) & 0x01000000) != 0)
        return FALSE; // the keys of the extended block are never letters
    const int nKey = KeyOfMessage(pMsg, ::GetKeyState(VK_SHIFT) < 0);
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
        m_keys[KeyOfMessage(pMsg, FALSE)].SendMessage(BM_SETSTATE, FALSE);
        m_keys[KeyOfMessage(pMsg, TRUE)].SendMessage(BM_SETSTATE, FALSE);
    }
    return TRUE;
}
