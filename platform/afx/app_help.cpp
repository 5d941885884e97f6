// Help: F1 becomes the ID_HELP command; CWinApp::OnHelp asks the focused
// window, then its parents and owners, for a help context (WM_COMMANDHELP)
// and opens the help file named after the executable at it.
#include "afx_state.h"

namespace afx_detail
{

BOOL TranslateHelpKey(const MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_F1)
        return FALSE;
    if (::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0)
        return FALSE;
    HWND topLevel = ::GetAncestor(pMsg->hwnd, GA_ROOT);
    CWnd* pWnd = CWnd::FromHandlePermanent(topLevel);
    if (pWnd == nullptr || !::IsWindowEnabled(topLevel))
        return FALSE;
    pWnd->SendMessage(WM_COMMAND, ID_HELP, 0);
    return TRUE;
}

} // namespace afx_detail

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWnd* mainWnd = AfxGetMainWnd();
    HWND hWndMain = mainWnd != nullptr ? mainWnd->m_hWnd : nullptr;
    ::WinHelp(hWndMain, m_pszHelpFilePath, nCmd, dwData);
}

void CWinApp::OnHelp()
{
    HWND hWnd = ::GetFocus();
    if (hWnd == nullptr)
        hWnd = ::GetActiveWindow();
    for (; hWnd != nullptr; hWnd = ::GetParent(hWnd))
        if (::SendMessage(hWnd, WM_COMMANDHELP, 0, 0) != 0)
            return;
    WinHelp(0, HELP_CONTENTS);
}
