// How windows relate: parents, owners, siblings in z-order, ancestors, child
// ids, enumeration and the window at a point.
#include "user/core/pointer_target.h"
#include "user/core/window_table.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>

using namespace orva::user;

namespace
{

// Walks depth-first, each child before its own children, in z-order. It iterates over a copy of
// the children list because the callback may create or destroy windows. A false from the callback
// at any depth stops the walk and is passed up.
bool EnumDescendants(const Window& w, WNDENUMPROC proc, LPARAM lParam)
{
    for (HWND child : std::vector<HWND>(w.children))
    {
        Window* c = LookUpWindow(child);
        if (c == nullptr)
            continue;
        if (!proc(child, lParam))
            return false;
        // The handle is looked up again because the callback may have destroyed the child, in
        // which case its children are skipped.
        if ((c = LookUpWindow(child)) != nullptr && !EnumDescendants(*c, proc, lParam))
            return false;
    }
    return true;
}

} // namespace

BOOL WINAPI IsWindow(HWND hWnd)
{
    // The desktop has no table entry (LookUpWindow gives null for it), so it is tested separately.
    return hWnd == DesktopHandle() || LookUpWindow(hWnd) != nullptr;
}

HWND WINAPI GetDesktopWindow()
{
    return DesktopHandle();
}

HWND WINAPI GetParent(HWND hWnd)
{
    if (hWnd == DesktopHandle())
        return nullptr;
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return nullptr;
    // Child windows answer with their parent and popups with their owner. Other top-level windows
    // answer null.
    if ((w->style & WS_CHILD) != 0)
        return w->parent;
    return (w->style & WS_POPUP) != 0 ? w->owner : nullptr;
}

HWND WINAPI GetWindow(HWND hWnd, UINT uCmd)
{
    if (hWnd == DesktopHandle())
    {
        // For the desktop, only GW_CHILD gives a window: the top of the top-level z-order. Every
        // other command gives null.
        if (uCmd == GW_CHILD && !TopLevelWindows().empty())
            return TopLevelWindows().front();
        return nullptr;
    }
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return nullptr;
    // For a top-level window this is the top-level list. `at` is end() when the handle is not
    // found there.
    const auto& siblings = SiblingList(*w);
    const auto at = std::find(siblings.begin(), siblings.end(), hWnd);
    switch (uCmd)
    {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return at != siblings.end() && at + 1 != siblings.end() ? *(at + 1) : nullptr;
    case GW_HWNDPREV:
        return at != siblings.begin() && at != siblings.end() ? *(at - 1) : nullptr;
    case GW_OWNER:
        return (w->style & WS_CHILD) != 0 ? nullptr : w->owner;
    case GW_CHILD:
        return w->children.empty() ? nullptr : w->children.front();
    case GW_ENABLEDPOPUP:
        // Only windows owned directly by hWnd count, and the first visible, enabled one in
        // top-level z-order wins.
        for (HWND top : TopLevelWindows())
            if (Window* t = LookUpWindow(top); t != nullptr && t->owner == hWnd &&
                                               (t->style & WS_VISIBLE) != 0 &&
                                               (t->style & WS_DISABLED) == 0)
                return top;
        return nullptr;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND WINAPI GetTopWindow(HWND hWnd)
{
    // A null handle stands for the desktop, so it yields the topmost top-level window.
    return GetWindow(hWnd == nullptr ? DesktopHandle() : hWnd, GW_CHILD);
}

HWND WINAPI GetAncestor(HWND hwnd, UINT gaFlags)
{
    if (hwnd == DesktopHandle())
        return nullptr;
    Window* w = CheckedWindow(hwnd);
    if (w == nullptr)
        return nullptr;
    switch (gaFlags)
    {
    case GA_PARENT:
        // A window that is not WS_CHILD reports the desktop as its parent.
        return (w->style & WS_CHILD) != 0 ? w->parent : DesktopHandle();
    case GA_ROOT:
        return TopLevelOf(*w).handle;
    case GA_ROOTOWNER:
    {
        // Climbs to the top-level window, then to its owner's top-level window, and so on until
        // there is no live owner. Example: child C of A, where A is owned by B, gives B.
        Window* at = &TopLevelOf(*w);
        while (Window* owner = LookUpWindow(at->owner))
            at = &TopLevelOf(*owner);
        return at->handle;
    }
    default:
        return nullptr;
    }
}

BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd)
{
    Window* parent = LookUpWindow(hWndParent);
    Window* w = LookUpWindow(hWnd);
    // IsDescendant only looks at strict ancestors, so a window is not its own child. The desktop,
    // having no entry, is never a parent here.
    return parent != nullptr && w != nullptr && IsDescendant(*parent, *w);
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    Window* w = CheckedWindow(hDlg);
    if (w == nullptr)
        return nullptr;
    // Only direct children are searched, and the first match in z-order is returned.
    for (HWND child : w->children)
        if (Window* c = LookUpWindow(child); c != nullptr && static_cast<int>(c->id) == nIDDlgItem)
            return child;
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hWnd)
{
    Window* w = CheckedWindow(hWnd);
    // Only WS_CHILD windows keep a control id in `id`.
    if (w == nullptr || (w->style & WS_CHILD) == 0)
        return 0;
    return static_cast<int>(w->id);
}

BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    // Here only top-level windows are enumerated, not their descendants.
    if (hWndParent == nullptr || hWndParent == DesktopHandle())
        return EnumWindows(lpEnumFunc, lParam);
    Window* w = CheckedWindow(hWndParent);
    if (w == nullptr || lpEnumFunc == nullptr)
        return FALSE;
    return EnumDescendants(*w, lpEnumFunc, lParam) ? TRUE : FALSE;
}

BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    if (lpEnumFunc == nullptr)
        return FALSE;
    // Iterates over a copy so callbacks may create or destroy windows. Handles destroyed in the
    // meantime are skipped.
    for (HWND top : std::vector<HWND>(TopLevelWindows()))
        if (LookUpWindow(top) != nullptr && !lpEnumFunc(top, lParam))
            return FALSE;
    return TRUE;
}

HWND WINAPI WindowFromPoint(POINT Point)
{
    return WindowAtPoint(Point);
}

HWND WINAPI ChildWindowFromPointEx(HWND hwnd, POINT pt, UINT flags)
{
    Window* w = CheckedWindow(hwnd);
    if (w == nullptr)
        return nullptr;
    // `pt` is in hwnd's client coordinates, which are also the coordinates of its children's
    // rectangles.
    if (pt.x < 0 || pt.y < 0 || pt.x >= Width(w->client) || pt.y >= Height(w->client))
        return nullptr;
    // The first child in z-order containing the point wins, with no descent into grandchildren.
    // Example: children at (0,0)-(50,50) and (40,40)-(90,90) both contain (45,45), so the one
    // earlier in the list is returned.
    for (HWND child : w->children)
    {
        Window* c = LookUpWindow(child);
        if (c == nullptr)
            continue;
        if (((flags & CWP_SKIPINVISIBLE) != 0 && (c->style & WS_VISIBLE) == 0) ||
            ((flags & CWP_SKIPDISABLED) != 0 && (c->style & WS_DISABLED) != 0) ||
            ((flags & CWP_SKIPTRANSPARENT) != 0 && (c->exStyle & WS_EX_TRANSPARENT) != 0))
            continue;
        if (pt.x >= c->window.left && pt.x < c->window.right && pt.y >= c->window.top &&
            pt.y < c->window.bottom)
            return child;
    }
    // A point in the client area but under no qualifying child yields the parent itself.
    return hwnd;
}

HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point)
{
    // CWP_ALL sets none of the skip flags, so every child counts.
    return ChildWindowFromPointEx(hWndParent, Point, CWP_ALL);
}
