// CPaintDC and CClientDC: the device contexts a window lends for painting and drawing.
#include "afxwin.h"

namespace
{

HWND SafeHwnd(const CWnd* pWnd)
{
    return pWnd != nullptr ? pWnd->m_hWnd : nullptr;
}

} // namespace

// Where the framework documents an exception for a DC it cannot get, these stay empty
// (m_hDC null) and end nothing when destroyed.
CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(SafeHwnd(pWnd))
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_ps.hdc == nullptr)
        return;
    if (m_hDC == m_ps.hdc)
        Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(SafeHwnd(pWnd))
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}
