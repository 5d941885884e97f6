// Commands and the notifications of controls: a command goes to the message
// map; a control's notification (WM_COMMAND with its window, WM_CTLCOLOR*,
// WM_DRAWITEM) is first offered back to the control's own object, which may
// handle it itself, and only then to the parent's map or the defaults.
#include "afx_state.h"

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (hWndCtrl == nullptr)
        nCode = CN_COMMAND; // a menu, an accelerator, or a posted command
    else
    {
        // The data exchange of this window changes its controls; what they
        // report about that is not the user's doing.
        if (afx_detail::State().lockoutNotifyWindow == m_hWnd)
            return TRUE;
        // lParam need not name a window at all: commands posted with other
        // data there find no control and go on to the map.
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* child = FromHandlePermanent(hWndChild);
    if (child == nullptr)
        return FALSE;
    const MSG& msg = afx_detail::State().lastSentMsg;
    LRESULT result = 0;
    const BOOL handled = child->OnChildNotify(msg.message, msg.wParam, msg.lParam, &result);
    if (handled && pResult != nullptr)
        *pResult = result;
    return handled;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT key = WM_REFLECT_BASE + message;
    UINT code = 0;
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        key = WM_REFLECT_BASE + WM_CTLCOLOR;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), key, code, 0);
    if (entry == nullptr)
        return FALSE;
    LRESULT result = 0;
    const BOOL handled =
        entry->pfnCall(this, afx_detail::Message{message, wParam, lParam}, &result);
    if (handled && pResult != nullptr)
        *pResult = message == WM_COMMAND ? 1 : result;
    return handled;
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    // A window's own colour message (WM_CTLCOLORDLG) is no child's notification.
    LRESULT result = 0;
    if (pWnd != nullptr && pWnd != this && ReflectLastMsg(pWnd->m_hWnd, &result))
        return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct != nullptr && lpDrawItemStruct->CtlType != ODT_MENU &&
        ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}
