// SetWindowPos, MoveWindow and ShowWindow: z-order, position, size and
// visibility with WM_WINDOWPOSCHANGING/CHANGED, WM_NCCALCSIZE, WM_SHOWWINDOW,
// minimizing and restoring, and the repainting each change calls for.
#include "user/core/window_position.h"

#include "user/core/focus.h"
#include "user/core/painting.h"
#include "user/core/surfaces.h"
#include "user/core/window_geometry.h"
#include "user/core/window_table.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>

namespace orva::user
{
namespace
{

bool IsTopmost(HWND h)
{
    Window* w = LookUpWindow(h);
    return w != nullptr && (w->exStyle & WS_EX_TOPMOST) != 0;
}

// Moves `w` within its sibling list; true when the order changed.
bool Restack(Window& w, HWND after)
{
    auto& list = SiblingList(w);
    const auto before = list;
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
    const bool topLevel = (w.style & WS_CHILD) == 0;
    if (after == HWND_TOPMOST && topLevel)
        w.exStyle |= WS_EX_TOPMOST;
    else if (after == HWND_NOTOPMOST && topLevel)
        w.exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    auto at = list.begin();
    if (after == HWND_BOTTOM)
        at = list.end();
    else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST)
    {
        auto found = std::find(list.begin(), list.end(), after);
        at = found == list.end() ? list.begin() : found + 1;
    }
    // Topmost windows stay above the others.
    if (topLevel && (w.exStyle & WS_EX_TOPMOST) == 0)
        while (at != list.end() && IsTopmost(*at))
            ++at;
    list.insert(at, w.handle);
    return list != before;
}

void Minimize(HWND hwnd, bool activate)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return;
    if ((w->style & WS_MINIMIZE) == 0)
    {
        if ((w->style & WS_MAXIMIZE) == 0)
            w->normal = w->window;
        w->style = (w->style | WS_MINIMIZE) & ~static_cast<DWORD>(WS_MAXIMIZE);
        if (Window* f = LookUpWindow(GetFocus()); f != nullptr && (f == w || IsDescendant(*w, *f)))
            SetFocus(nullptr);
        if ((w = LookUpWindow(hwnd)) == nullptr)
            return;
        if ((w->style & WS_VISIBLE) == 0)
            SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
        const bool topLevel = (w->style & WS_CHILD) == 0;
        const POINT at = topLevel ? POINT{-32000, -32000} : POINT{w->window.left, w->window.top};
        SetWindowPos(hwnd, nullptr, at.x, at.y, GetSystemMetrics(SM_CXMINIMIZED),
                     GetSystemMetrics(SM_CYMINIMIZED),
                     SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        if ((w = LookUpWindow(hwnd)) != nullptr && topLevel)
            MinimizeSurface(*w, true);
    }
    if (activate)
        Activate(hwnd, WA_ACTIVE);
    else
        ActivateOtherThan(hwnd);
}

void Restore(HWND hwnd, bool activate)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return;
    const bool wasMinimized = (w->style & WS_MINIMIZE) != 0;
    if (wasMinimized && SendMessageA(hwnd, WM_QUERYOPEN, 0, 0) == FALSE)
        return;
    if ((w = LookUpWindow(hwnd)) == nullptr)
        return;
    w->style &= ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
    const RECT r = w->normal;
    if (wasMinimized && (w->style & WS_CHILD) == 0)
        MinimizeSurface(*w, false);
    SetWindowPos(hwnd, nullptr, r.left, r.top, Width(r), Height(r),
                 SWP_FRAMECHANGED | SWP_NOZORDER | SWP_SHOWWINDOW |
                     (activate ? 0 : SWP_NOACTIVATE));
}

void Maximize(HWND hwnd)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return;
    if ((w->style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0)
        w->normal = w->window;
    if ((w->style & WS_MINIMIZE) != 0 && (w->style & WS_CHILD) == 0)
        MinimizeSurface(*w, false);
    w->style = (w->style | WS_MAXIMIZE) & ~static_cast<DWORD>(WS_MINIMIZE);
    const RECT insets = FrameInsets(w->style, w->exStyle, false);
    const int border = insets.left;
    SetWindowPos(hwnd, nullptr, -border, -border, GetSystemMetrics(SM_CXSCREEN) + 2 * border,
                 GetSystemMetrics(SM_CYSCREEN) + 2 * border,
                 SWP_FRAMECHANGED | SWP_NOZORDER | SWP_SHOWWINDOW);
}

WPARAM SizeKind(const Window& w)
{
    if ((w.style & WS_MINIMIZE) != 0)
        return SIZE_MINIMIZED;
    if ((w.style & WS_MAXIMIZE) != 0)
        return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

} // namespace

// WM_WINDOWPOSCHANGED's default: tell the window its new size and place.
void SendSizeAndMove(HWND hwnd, const WINDOWPOS& pos)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return;
    if ((pos.flags & SWP_NOMOVE) == 0)
        SendMessageA(
            hwnd, WM_MOVE, 0,
            MAKELPARAM(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
    if ((pos.flags & SWP_NOSIZE) == 0 && (w = LookUpWindow(hwnd)) != nullptr)
        SendMessageA(hwnd, WM_SIZE, SizeKind(*w),
                     MAKELPARAM(static_cast<WORD>(std::max(0, Width(w->client))),
                                static_cast<WORD>(std::max(0, Height(w->client)))));
}

} // namespace orva::user

using namespace orva::user;

BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return FALSE;
    WINDOWPOS pos{hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags};
    // Leave out what would not change, as the messages report it.
    if ((pos.flags & SWP_NOSIZE) == 0 && cx == Width(w->window) && cy == Height(w->window))
        pos.flags |= SWP_NOSIZE;
    if ((pos.flags & SWP_NOMOVE) == 0 && X == w->window.left && Y == w->window.top)
        pos.flags |= SWP_NOMOVE;
    const bool visible = (w->style & WS_VISIBLE) != 0;
    if ((pos.flags & SWP_SHOWWINDOW) != 0 && visible)
        pos.flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
    if ((pos.flags & SWP_HIDEWINDOW) != 0 && !visible)
        pos.flags &= ~static_cast<UINT>(SWP_HIDEWINDOW);
    if ((pos.flags & SWP_NOSIZE) != 0)
    {
        pos.cx = Width(w->window);
        pos.cy = Height(w->window);
    }
    if ((pos.flags & SWP_NOMOVE) != 0)
    {
        pos.x = w->window.left;
        pos.y = w->window.top;
    }
    if ((pos.flags & SWP_NOSENDCHANGING) == 0)
    {
        SendMessageA(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if ((w = LookUpWindow(hWnd)) == nullptr)
            return FALSE;
    }
    const RECT oldWindow = w->window;
    const RECT oldClient = w->client;
    const bool wasShowing = IsShowing(*w);
    const bool topLevel = (w->style & WS_CHILD) == 0;

    bool restacked = false;
    if ((pos.flags & SWP_NOZORDER) == 0)
        restacked = Restack(*w, pos.hwndInsertAfter);

    RECT newWindow{pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
    const bool moved = newWindow.left != oldWindow.left || newWindow.top != oldWindow.top;
    const bool sized =
        Width(newWindow) != Width(oldWindow) || Height(newWindow) != Height(oldWindow);
    w->window = newWindow;
    if (sized || (pos.flags & SWP_FRAMECHANGED) != 0)
    {
        NCCALCSIZE_PARAMS params{};
        params.rgrc[0] = newWindow;
        params.rgrc[1] = oldWindow;
        params.rgrc[2] = oldClient;
        params.lppos = &pos;
        SendMessageA(hWnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        if ((w = LookUpWindow(hWnd)) == nullptr)
            return FALSE;
        w->client = params.rgrc[0];
    }
    else if (moved)
        w->client =
            OffsetRectBy(oldClient, newWindow.left - oldWindow.left, newWindow.top - oldWindow.top);
    if ((pos.flags & SWP_SHOWWINDOW) != 0)
        w->style |= WS_VISIBLE;
    if ((pos.flags & SWP_HIDEWINDOW) != 0)
        w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    const bool nowShowing = IsShowing(*w);

    if (topLevel)
    {
        if (moved || sized)
            PlaceSurface(*w);
        ShowSurface(*w, (w->style & WS_VISIBLE) != 0);
        if (restacked)
            RestackSurfaces();
    }
    if ((pos.flags & SWP_NOREDRAW) == 0)
    {
        if (!topLevel && wasShowing && (moved || sized || !nowShowing || restacked))
            InvalidateUncovered(*w, oldWindow);
        if (nowShowing && (!wasShowing || sized || (moved && !topLevel) ||
                           (pos.flags & SWP_FRAMECHANGED) != 0 || (restacked && !topLevel)))
            InvalidateEverything(*w);
    }
    if (topLevel)
    {
        if ((pos.flags & SWP_HIDEWINDOW) != 0)
            ActivateOtherThan(hWnd);
        else if ((pos.flags & SWP_NOACTIVATE) == 0 && nowShowing)
            Activate(hWnd, WA_ACTIVE);
    }
    if ((w = LookUpWindow(hWnd)) == nullptr)
        return TRUE;
    pos.x = w->window.left;
    pos.y = w->window.top;
    pos.cx = Width(w->window);
    pos.cy = Height(w->window);
    SendMessageA(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint)
{
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI BringWindowToTop(HWND hWnd)
{
    return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow)
{
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool topLevel = (w->style & WS_CHILD) == 0;
    const bool minOrMax = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0;
    auto show = [&](bool activate, bool announce)
    {
        if (!wasVisible)
        {
            if (announce)
                SendMessageA(hWnd, WM_SHOWWINDOW, TRUE, 0);
            if (LookUpWindow(hWnd) == nullptr)
                return;
            SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                         SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                             (activate && topLevel ? 0 : SWP_NOACTIVATE));
        }
        else if (activate && topLevel)
            Activate(hWnd, WA_ACTIVE);
    };
    switch (nCmdShow)
    {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        SendMessageA(hWnd, WM_SHOWWINDOW, FALSE, 0);
        if (LookUpWindow(hWnd) != nullptr)
            SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        Minimize(hWnd, false);
        break;
    case SW_SHOWMINIMIZED:
        Minimize(hWnd, true);
        break;
    case SW_SHOWMAXIMIZED:
        if (!wasVisible)
            SendMessageA(hWnd, WM_SHOWWINDOW, TRUE, 0);
        Maximize(hWnd);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        if (minOrMax)
            Restore(hWnd, true);
        else // documented: SW_SHOWNORMAL alone sends no WM_SHOWWINDOW
            show(true, nCmdShow != SW_SHOWNORMAL);
        break;
    case SW_SHOWNOACTIVATE:
        if (minOrMax)
            Restore(hWnd, false);
        else
            show(false, true);
        break;
    case SW_SHOW:
        show(true, true);
        break;
    case SW_SHOWNA:
        show(false, true);
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return wasVisible;
}

BOOL WINAPI IsWindowVisible(HWND hWnd)
{
    if (hWnd == DesktopHandle())
        return TRUE;
    Window* w = LookUpWindow(hWnd);
    return w != nullptr && IsStyleVisible(*w);
}

BOOL WINAPI IsIconic(HWND hWnd)
{
    Window* w = LookUpWindow(hWnd);
    return w != nullptr && (w->style & WS_MINIMIZE) != 0;
}

BOOL WINAPI IsZoomed(HWND hWnd)
{
    Window* w = LookUpWindow(hWnd);
    return w != nullptr && (w->style & WS_MAXIMIZE) != 0;
}
