// SetWindowPos, MoveWindow and BringWindowToTop: z-order, position, size and
// visibility with WM_WINDOWPOSCHANGING/CHANGED and WM_NCCALCSIZE, and the
// repainting each change calls for. ShowWindow's commands are built on it in
// show_window.cpp.
#include "user/core/window_position.h"

#include "user/core/focus.h"
#include "user/core/painting.h"
#include "user/core/surfaces.h"
#include "user/core/window_table.h"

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

WPARAM SizeKind(const Window& w)
{
    if ((w.style & WS_MINIMIZE) != 0)
        return SIZE_MINIMIZED;
    if ((w.style & WS_MAXIMIZE) != 0)
        return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

// SetWindowPos: leaves out of the request what would not change, as the
// messages report it, and fills in what stays.
WINDOWPOS Request(const Window& w, WINDOWPOS pos)
{
    if ((pos.flags & SWP_NOSIZE) == 0 && pos.cx == Width(w.window) && pos.cy == Height(w.window))
        pos.flags |= SWP_NOSIZE;
    if ((pos.flags & SWP_NOMOVE) == 0 && pos.x == w.window.left && pos.y == w.window.top)
        pos.flags |= SWP_NOMOVE;
    const bool visible = (w.style & WS_VISIBLE) != 0;
    if ((pos.flags & SWP_SHOWWINDOW) != 0 && visible)
        pos.flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
    if ((pos.flags & SWP_HIDEWINDOW) != 0 && !visible)
        pos.flags &= ~static_cast<UINT>(SWP_HIDEWINDOW);
    if ((pos.flags & SWP_NOSIZE) != 0)
    {
        pos.cx = Width(w.window);
        pos.cy = Height(w.window);
    }
    if ((pos.flags & SWP_NOMOVE) != 0)
    {
        pos.x = w.window.left;
        pos.y = w.window.top;
    }
    return pos;
}

// What one SetWindowPos call changed, for the surface, repainting and activation.
struct Change
{
    bool topLevel = false;
    RECT oldWindow{};
    RECT oldClient{};
    bool wasShowing = false;
    bool restacked = false;
    bool moved = false;
    bool sized = false;
    bool nowShowing = false;
};

// The new window rectangle, and the client rectangle WM_NCCALCSIZE makes of
// it when the size or frame changed (a move alone carries the client along).
// Null when the window went away meanwhile.
Window* Reshape(Window& w, WINDOWPOS& pos, Change& change)
{
    const HWND hwnd = w.handle;
    const RECT oldWindow = change.oldWindow;
    const RECT newWindow{pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
    change.moved = newWindow.left != oldWindow.left || newWindow.top != oldWindow.top;
    change.sized = Width(newWindow) != Width(oldWindow) || Height(newWindow) != Height(oldWindow);
    w.window = newWindow;
    if (!change.sized && (pos.flags & SWP_FRAMECHANGED) == 0)
    {
        if (change.moved)
            w.client = OffsetRectBy(change.oldClient, newWindow.left - oldWindow.left,
                                    newWindow.top - oldWindow.top);
        return &w;
    }
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = newWindow;
    params.rgrc[1] = oldWindow;
    params.rgrc[2] = change.oldClient;
    params.lppos = &pos;
    SendMessageA(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    Window* now = LookUpWindow(hwnd);
    if (now != nullptr)
        now->client = params.rgrc[0];
    return now;
}

void ApplyVisibility(Window& w, UINT flags)
{
    if ((flags & SWP_SHOWWINDOW) != 0)
        w.style |= WS_VISIBLE;
    if ((flags & SWP_HIDEWINDOW) != 0)
        w.style &= ~static_cast<DWORD>(WS_VISIBLE);
}

void UpdateSurface(Window& top, const Change& change)
{
    if (change.moved || change.sized)
        PlaceSurface(top);
    ShowSurface(top, (top.style & WS_VISIBLE) != 0);
    if (change.restacked)
        RestackSurfaces();
}

// A child that moved, changed size or place in the z-order, or was hidden,
// leaves what it uncovered to be painted again. The window paints whole when
// it comes to show, is sized or its frame changed, and a child also when it
// moved or was restacked; a top-level window's surface keeps its pixels then.
void Repaint(Window& w, const Change& change, UINT flags)
{
    const bool child = !change.topLevel;
    if (child && change.wasShowing &&
        (change.moved || change.sized || !change.nowShowing || change.restacked))
        InvalidateUncovered(w, change.oldWindow);
    if (change.nowShowing && (!change.wasShowing || change.sized || (change.moved && child) ||
                              (flags & SWP_FRAMECHANGED) != 0 || (change.restacked && child)))
        InvalidateEverything(w);
}

// A top-level window hidden gives up activation; one that shows takes it,
// unless SWP_NOACTIVATE.
void ActivateAfterPositioning(HWND top, UINT flags, bool showing)
{
    if ((flags & SWP_HIDEWINDOW) != 0)
        ActivateOtherThan(top);
    else if ((flags & SWP_NOACTIVATE) == 0 && showing)
        Activate(top, WA_ACTIVE);
}

// WM_WINDOWPOSCHANGED with the place the window ended up at.
void SendPositionChanged(HWND hwnd, WINDOWPOS& pos)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return;
    pos.x = w->window.left;
    pos.y = w->window.top;
    pos.cx = Width(w->window);
    pos.cy = Height(w->window);
    SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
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
    WINDOWPOS pos = Request(*w, {hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags});
    if ((pos.flags & SWP_NOSENDCHANGING) == 0)
    {
        SendMessageA(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if ((w = LookUpWindow(hWnd)) == nullptr)
            return FALSE;
    }
    Change change{.topLevel = (w->style & WS_CHILD) == 0,
                  .oldWindow = w->window,
                  .oldClient = w->client,
                  .wasShowing = IsShowing(*w)};
    if ((pos.flags & SWP_NOZORDER) == 0)
        change.restacked = Restack(*w, pos.hwndInsertAfter);
    if ((w = Reshape(*w, pos, change)) == nullptr)
        return FALSE;
    ApplyVisibility(*w, pos.flags);
    change.nowShowing = IsShowing(*w);
    if (change.topLevel)
        UpdateSurface(*w, change);
    if ((pos.flags & SWP_NOREDRAW) == 0)
        Repaint(*w, change, pos.flags);
    if (change.topLevel)
        ActivateAfterPositioning(hWnd, pos.flags, change.nowShowing);
    SendPositionChanged(hWnd, pos);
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
