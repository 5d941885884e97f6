// CWnd's life and message dispatch: creation and destruction, the framework's
// window procedure, the search of the message map and what it leaves to the
// window's own procedure (Default), and the walk of PreTranslateMessage.
#include "afx_state.h"

namespace afx_detail
{

CDC* DCFromWParam(WPARAM wParam)
{
    return CDC::FromHandle(reinterpret_cast<HDC>(wParam));
}

CWnd* WndFromLParam(LPARAM lParam)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
}

CWnd* WndFromWParam(WPARAM wParam)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
}

UINT CtlColorType(UINT message)
{
    return message - WM_CTLCOLORMSGBOX;
}

} // namespace afx_detail

namespace
{

bool IsCtlColorMessage(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The message that Default and reflection see, for as long as one framework
// window procedure runs.
class CurrentMessage
{
public:
    CurrentMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
        : m_state(afx_detail::State()), m_saved(m_state.lastSentMsg)
    {
        m_state.lastSentMsg = MSG{hWnd, message, wParam, lParam, 0, {0, 0}};
        ++m_state.dispatchDepth;
    }
    ~CurrentMessage()
    {
        --m_state.dispatchDepth;
        m_state.lastSentMsg = m_saved;
    }
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;

private:
    afx_detail::ThreadState& m_state;
    MSG m_saved;
};

} // namespace

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    return CWnd::CallWndProc(pWnd, hWnd, message, wParam, lParam);
}

LRESULT CWnd::CallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const CurrentMessage current(hWnd, message, wParam, lParam);
    return pWnd->WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    BOOL handled = FALSE;
    if (message == WM_COMMAND)
    {
        handled = OnCommand(wParam, lParam);
        result = handled ? 1 : 0;
    }
    else
    {
        const UINT key = IsCtlColorMessage(message) ? WM_CTLCOLOR : message;
        if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), key, 0, 0))
            handled = entry->pfnCall(this, afx_detail::Message{message, wParam, lParam}, &result);
    }
    if (handled && pResult != nullptr)
        *pResult = result;
    return handled;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& msg = afx_detail::State().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

CWnd::~CWnd()
{
    CWinThread* thread = AfxGetThread();
    if (thread != nullptr && thread->m_pMainWnd == this)
        thread->m_pMainWnd = nullptr;
    if (m_hWnd == nullptr || FromHandlePermanent(m_hWnd) != this)
        return;
    // The derived parts are gone: the window's last messages go to its own
    // procedure, not to this object.
    HWND hWnd = UnsubclassWindow();
    ::DestroyWindow(hWnd);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam)
{
    if (m_hWnd != nullptr)
        return FALSE;
    HWND hWnd = ::CreateWindowEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth,
                                 nHeight, hWndParent, nIDorHMenu, AfxGetInstanceHandle(), lpParam);
    if (hWnd == nullptr)
        return FALSE;
    if (!Subclass(hWnd))
    {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    HWND hWnd = m_hWnd;
    const BOOL destroyed = ::DestroyWindow(hWnd);
    // A window attached but not subclassed never saw its WM_NCDESTROY here.
    if (destroyed && m_hWnd == hWnd)
        Detach();
    return destroyed;
}

void CWnd::OnNcDestroy()
{
    // The thread ends with its main window.
    CWinThread* thread = AfxGetThread();
    if (thread != nullptr && thread->m_pMainWnd == this)
    {
        ::PostQuitMessage(0);
        thread->m_pMainWnd = nullptr;
    }
    Default();
    UnsubclassWindow();
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// From the message's window up to hWndStop, each framework window's
// PreTranslateMessage is offered the message until one takes it.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd))
    {
        if (CWnd* pWnd = FromHandlePermanent(hWnd))
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}
