// CWnd's handle maps: attaching a window to its object, subclassing it so its
// messages reach the message map, and the temporary objects of FromHandle.
#include "afx_handle_map.h"
#include "afx_state.h"

namespace
{

using WindowMap =
    afx_detail::HandleMap<HWND, CWnd, &CWnd::m_hWnd, afx_detail::OneTemporaryPerHandle>;

WNDPROC WindowProcOf(HWND hWnd)
{
    return reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hWnd, GWLP_WNDPROC));
}

} // namespace

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    return WindowMap::Instance().FromHandle(hWnd);
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd != nullptr ? WindowMap::Instance().Permanent(hWnd) : nullptr;
}

void PASCAL CWnd::DeleteTempMap()
{
    WindowMap::Instance().DeleteTemporary();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr || m_hWnd != nullptr || !::IsWindow(hWndNew))
        return FALSE;
    return WindowMap::Instance().Attach(*this, hWndNew);
}

HWND CWnd::Detach()
{
    return WindowMap::Instance().Detach(*this);
}

BOOL CWnd::Subclass(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    const WNDPROC previous = WindowProcOf(hWnd);
    if (previous == &AfxWndProc)
        return TRUE; // created through the framework's own procedure
    if (::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)) == 0)
    {
        Detach();
        return FALSE;
    }
    m_pfnSuper = previous;
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    return Subclass(hWnd);
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr || pParent->m_hWnd == nullptr)
        return FALSE;
    HWND control = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return control != nullptr && Subclass(control);
}

// The window's own procedure comes back only if nobody subclassed it after us.
HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    if (m_pfnSuper != nullptr && WindowProcOf(m_hWnd) == &AfxWndProc)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}
