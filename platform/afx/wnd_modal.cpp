// The framework's modal loop: a window's own message loop, which runs the
// thread's PreTranslateMessage and gives idle time between messages, until
// EndModalLoop.
#include "afx_state.h"

namespace
{

// The thread's pump when there is one; a program without an application
// object gets the same translation through the windows alone.
BOOL PumpOne(MSG& msg)
{
    if (CWinThread* thread = AfxGetThread())
    {
        const BOOL pumped = thread->PumpMessage();
        msg = thread->m_msgCur;
        return pumped;
    }
    const BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1)
        return FALSE;
    bool taken = false;
    for (HWND hWnd = msg.hwnd; hWnd != nullptr && !taken; hWnd = ::GetParent(hWnd))
        if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd))
            taken = pWnd->PreTranslateMessage(&msg) != FALSE;
    if (!taken)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return TRUE;
}

bool IsIdleMessage(MSG& msg)
{
    if (CWinThread* thread = AfxGetThread())
        return thread->IsIdleMessage(&msg) != FALSE;
    return msg.message != WM_PAINT && msg.message != WM_MOUSEMOVE;
}

} // namespace

int CWnd::RunModalLoop(DWORD dwFlags)
{
    m_nFlags |= afx_detail::kModalLoop | afx_detail::kContinueModal;
    bool showOnIdle = (dwFlags & MLF_SHOWONIDLE) != 0 && (GetStyle() & WS_VISIBLE) == 0;
    HWND hWndParent = ::GetParent(m_hWnd);
    bool idle = true;
    LONG idleCount = 0;
    MSG msg{};
    while ((m_nFlags & afx_detail::kContinueModal) != 0)
    {
        while (idle && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (showOnIdle)
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                showOnIdle = false;
            }
            afx_detail::IdleCleanup();
            if ((dwFlags & MLF_NOIDLEMSG) == 0 && hWndParent != nullptr && idleCount == 0)
                ::SendMessage(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX,
                              reinterpret_cast<LPARAM>(m_hWnd));
            if ((dwFlags & MLF_NOKICKIDLE) != 0 ||
                !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, static_cast<LPARAM>(idleCount++)))
                idle = false;
            if (!ContinueModal())
                break;
        }
        while (ContinueModal())
        {
            if (!PumpOne(msg))
            {
                // WM_QUIT ends this loop and every one outside it.
                ::PostQuitMessage(msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0);
                m_nFlags &= ~(afx_detail::kModalLoop | afx_detail::kContinueModal);
                return -1;
            }
            if (IsIdleMessage(msg))
            {
                idle = true;
                idleCount = 0;
            }
            if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
                break;
        }
    }
    m_nFlags &= ~afx_detail::kModalLoop;
    return m_nModalResult;
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & afx_detail::kContinueModal) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if ((m_nFlags & afx_detail::kContinueModal) != 0)
    {
        m_nFlags &= ~afx_detail::kContinueModal;
        PostMessage(WM_NULL); // wakes the loop should it be waiting
    }
}
