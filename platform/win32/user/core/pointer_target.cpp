// The window under the pointer and the pointer's position.
#include "user/core/pointer_target.h"

#include "user/core/focus.h"
#include "user/core/window_table.h"

#include <algorithm>
#include <vector>

namespace orva::user
{
namespace
{

// Pointer position in screen coordinates, written by MoveCursor and SetCursorPos, read by
// CursorPosition and GetCursorPos; no bounds are applied.
POINT g_cursor{};

RECT ScreenWindowRect(const Window& w)
{
    const POINT o = WindowOriginOnScreen(w);
    return {o.x, o.y, o.x + Width(w.window), o.y + Height(w.window)};
}

RECT ScreenClientRect(const Window& w)
{
    const POINT o = ClientOriginOnScreen(w);
    return {o.x, o.y, o.x + Width(w.client), o.y + Height(w.client)};
}

bool Inside(const RECT& r, POINT p)
{
    // Right and bottom edges are excluded: (100,50) lies outside {0,0,100,50}.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool Excluded(const std::vector<HWND>& excluded, HWND h)
{
    return std::find(excluded.begin(), excluded.end(), h) != excluded.end();
}

// The deepest visible, enabled, not excluded window under `p` inside `top`.
// Disabled children are passed over, as the documentation says, so the point
// falls to what lies beneath them.
HWND DeepestAt(Window& top, POINT p, const std::vector<HWND>& excluded)
{
    Window* at = &top;
    for (;;)
    {
        // The descent stops at a window whose client area misses the point, so a point on a frame
        // belongs to that window, not its children.
        if (!Inside(ScreenClientRect(*at), p))
            return at->handle;
        Window* next = nullptr;
        // The first child in list order that takes the point is chosen, one level per turn.
        for (HWND child : at->children)
        {
            Window* c = LookUpWindow(child);
            if (c == nullptr || (c->style & WS_VISIBLE) == 0 || (c->style & WS_DISABLED) != 0 ||
                Excluded(excluded, child) || !Inside(ScreenWindowRect(*c), p))
                continue;
            next = c;
            break;
        }
        if (next == nullptr)
            return at->handle;
        at = next;
    }
}

PointerTarget WindowUnder(POINT p)
{
    // A copy, since WM_NCHITTEST handlers may change the top-level list.
    for (HWND topHandle : std::vector<HWND>(TopLevelWindows()))
    {
        Window* top = LookUpWindow(topHandle);
        if (top == nullptr || !IsShowing(*top) || !Inside(ScreenWindowRect(*top), p))
            continue;
        // A disabled top-level window takes the point with HTERROR; windows beneath it aren't
        // tried.
        if ((top->style & WS_DISABLED) != 0)
            return {topHandle, HTERROR, true};
        std::vector<HWND> excluded;
        // Each HTTRANSPARENT answer excludes that window and searches the tree again; when the
        // top-level window itself answers so, the next top-level window is tried.
        for (;;)
        {
            Window* t = LookUpWindow(topHandle);
            if (t == nullptr)
                break;
            const HWND candidate = DeepestAt(*t, p, excluded);
            const auto hit =
                static_cast<int>(SendMessageA(candidate, WM_NCHITTEST, 0, PointParam(p)));
            if (hit != HTTRANSPARENT)
                return {candidate, hit, false};
            if (candidate == topHandle)
                break;
            excluded.push_back(candidate);
        }
    }
    return {};
}

} // namespace

PointerTarget PointerTargetAt(POINT screen)
{
    // Capture takes every point as HTCLIENT without a hit test.
    if (HWND capture = CaptureWindow())
        return {capture, HTCLIENT, false};
    return WindowUnder(screen);
}

HWND WindowAtPoint(POINT screen)
{
    const PointerTarget t = WindowUnder(screen);
    return t.disabledTop ? nullptr : t.hwnd;
}

POINT CursorPosition()
{
    return g_cursor;
}

void MoveCursor(POINT screen)
{
    g_cursor = screen;
}

} // namespace orva::user

using namespace orva::user;

BOOL WINAPI GetCursorPos(LPPOINT lpPoint)
{
    if (lpPoint == nullptr)
        return FALSE;
    *lpPoint = g_cursor;
    return TRUE;
}

BOOL WINAPI SetCursorPos(int X, int Y)
{
    // No clamping and no mouse message follow.
    g_cursor = {X, Y};
    return TRUE;
}
