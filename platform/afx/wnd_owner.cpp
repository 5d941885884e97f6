// Where a modal window belongs: the owner the framework gives it, and centring
// it over that owner.
#include "afxwin.h"

namespace
{

bool IsChildStyle(HWND hWnd)
{
    return (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) != 0;
}

bool OwnedBy(HWND hWnd, HWND owner)
{
    // Follows the whole owner chain, so an owner's owner also counts.
    for (HWND w = ::GetWindow(hWnd, GW_OWNER); w != nullptr; w = ::GetWindow(w, GW_OWNER))
        if (w == owner)
            return true;
    return false;
}

} // namespace

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    HWND hWnd = nullptr;
    if (pParent != nullptr)
        hWnd = pParent->m_hWnd;
    else if (CWnd* mainWnd = AfxGetMainWnd())
        hWnd = mainWnd->m_hWnd;
    // A child window cannot own a modal window, so the search climbs to the first top-level
    // ancestor: an edit control inside a dialog yields the dialog.
    while (hWnd != nullptr && IsChildStyle(hWnd))
        hWnd = ::GetParent(hWnd);
    // Opened without a parent while another box runs over the main window: the
    // box on top is the owner, so that it is the one disabled.
    if (pParent == nullptr && hWnd != nullptr && !::IsWindowEnabled(hWnd))
    {
        HWND active = ::GetActiveWindow();
        // The active window is taken only when it sits in hWnd's owner chain, so an unrelated
        // window is not chosen.
        if (active != nullptr && OwnedBy(active, hWnd))
            hWnd = active;
    }
    if (pWndTop != nullptr)
        *pWndTop = hWnd;
    return FromHandle(hWnd);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const bool child = IsChildStyle(m_hWnd);
    HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : nullptr;
    // Without an alternate, a child centres on its parent and a top-level window on its owner.
    if (hWndCenter == nullptr)
        hWndCenter = child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);

    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;

    // The screen serves as both the limits and the default centre; that centre stays when a
    // top-level window's owner is missing, hidden or minimised.
    RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT center = area;
    if (child)
    {
        // For a child the limits are the parent's client area, and a centre window other than the
        // parent is mapped from screen into that area's coordinates.
        HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &area);
        center = area;
        if (hWndCenter != nullptr && hWndCenter != parent)
        {
            ::GetWindowRect(hWndCenter, &center);
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&center), 2);
        }
    }
    else if (hWndCenter != nullptr && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
        ::GetWindowRect(hWndCenter, &center);

    // A 300-wide window over a centre spanning 0 to 800 gets x = 400 - 150 = 250.
    int x = (center.left + center.right) / 2 - width / 2;
    int y = (center.top + center.bottom) / 2 - height / 2;
    // Right and bottom are clamped before left and top, so a window larger than the area ends at
    // its left or top edge: width 900 in 800 gives -100, then 0.
    if (x + width > area.right)
        x = area.right - width;
    if (x < area.left)
        x = area.left;
    if (y + height > area.bottom)
        y = area.bottom - height;
    if (y < area.top)
        y = area.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
