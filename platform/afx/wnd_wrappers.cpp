// CWnd's members that call the Windows API for this window, and give framework
// objects (temporary ones where need be) for the windows and menus they return.
#include "afxwin.h"

#include <string>

DWORD CWnd::GetStyle() const
{
    // GetWindowLong returns a signed LONG, so the cast keeps the style bits as they are. A style
    // with its high bit set, such as WS_POPUP, would read as negative without it.
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE));
}

CWnd* CWnd::GetParent() const
{
    // This is the parent in the Windows sense: a top-level window has none, while an owned one may
    // report its owner here. GetOwner and GetTopLevelParent ask for these relations separately.
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetOwner() const
{
    // GW_OWNER follows only the owner link, so a child window, which has a parent but no owner,
    // gives no window here.
    return FromHandle(::GetWindow(m_hWnd, GW_OWNER));
}

CWnd* CWnd::GetTopLevelParent() const
{
    // GA_ROOT climbs the parent chain alone, never the owner chain. A dialog's control therefore
    // yields the dialog, not the frame that owns the dialog.
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    // A null region leaves lpRectUpdate, or failing that the whole client area, to say what is
    // redrawn.
    HRGN region = prgnUpdate != nullptr ? static_cast<HRGN>(*prgnUpdate) : nullptr;
    return ::RedrawWindow(m_hWnd, lpRectUpdate, region, flags);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pWndInsertAfter passes a null HWND, which is HWND_TOP. The window then goes to the
    // top of the Z order unless nFlags holds SWP_NOZORDER.
    HWND after = pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr;
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // WM_SETICON answers with the icon that was set before for that size.
    return reinterpret_cast<HICON>(::SendMessage(
        m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(
        ::SendMessage(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    // With bRevert TRUE, the system resets the window menu to its default and gives back no
    // handle.
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const
{
    // Zero comes back for a window that has no ID, such as a top-level one.
    return ::GetDlgCtrlID(m_hWnd);
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ::SetWindowText(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    // nMaxCount counts the terminator. The result does not: a buffer of 6 holds at most 5
    // characters.
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    // The length is an upper bound for the text, so GetWindowText may copy fewer characters. A
    // negative or zero length still gets a one-byte buffer for the terminator.
    const int length = ::GetWindowTextLength(m_hWnd);
    std::string buffer(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const int copied = ::GetWindowText(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
    // The string is built from the copied count, so the buffer's trailing zero is left out. For
    // "Hello": length 5, buffer 6, copied 5, giving a five-character string.
    rString = CString(buffer.data(), copied > 0 ? copied : 0);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLength(m_hWnd);
}

CWnd* CWnd::SetFocus()
{
    // The window that had the focus before is what comes back.
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* PASCAL CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* PASCAL CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}
