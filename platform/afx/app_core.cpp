// The application object and its thread: the one CWinApp, the message loop
// with its idle time, and the globals that find them.
#include "afx_state.h"

namespace
{

// Constant-initialised, so it is null before any constructor runs.
CWinApp* g_currentApp = nullptr;

} // namespace

CWinApp* AFXAPI AfxGetApp()
{
    return g_currentApp;
}

CWinThread* AFXAPI AfxGetThread()
{
    return g_currentApp;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread != nullptr ? thread->GetMainWnd() : nullptr;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    if (g_currentApp != nullptr && g_currentApp->m_hInstance != nullptr)
        return g_currentApp->m_hInstance;
    return ::GetModuleHandle(nullptr);
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

BOOL CWinThread::PumpMessage()
{
    const BOOL got = ::GetMessage(&m_msgCur, nullptr, 0, 0);
    if (got == 0 || got == -1)
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur))
    {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (afx_detail::TranslateHelpKey(pMsg))
        return TRUE;
    CWnd* mainWnd = GetMainWnd();
    return CWnd::WalkPreTranslateTree(mainWnd != nullptr ? mainWnd->m_hWnd : nullptr, pMsg);
}

// A mouse move to where the pointer already was, or a message the system
// makes whenever the queue is empty, does not end the idle time.
BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        const bool same = pMsg->pt.x == m_ptLastMouse.x && pMsg->pt.y == m_ptLastMouse.y;
        m_ptLastMouse = pMsg->pt;
        return !same;
    }
    return pMsg->message != WM_PAINT;
}

BOOL CWinThread::OnIdle(LONG)
{
    afx_detail::IdleCleanup();
    return FALSE;
}

int CWinThread::Run()
{
    BOOL idle = TRUE;
    LONG idleCount = 0;
    for (;;)
    {
        while (idle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++))
                idle = FALSE;
        do
        {
            if (!PumpMessage())
            {
                afx_detail::IdleCleanup();
                return ExitInstance();
            }
            if (IsIdleMessage(&m_msgCur))
            {
                idle = TRUE;
                idleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

int CWinThread::ExitInstance()
{
    return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0;
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName != nullptr)
    {
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
    // One application object; a second one does not take the place of the first.
    if (g_currentApp == nullptr)
        g_currentApp = this;
}

CWinApp::~CWinApp()
{
    if (g_currentApp == this)
        g_currentApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return CWinThread::ExitInstance();
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIcon(AfxGetResourceHandle(), lpszResourceName);
}
