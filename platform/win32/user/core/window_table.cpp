// The handle table of windows and the relations between entries.
#include "user/core/window_table.h"

#include "user/core/handle_records.h"
#include "user/core/window_system.h"

#include "winerror.h"

namespace orva::user
{
namespace
{

// Slot 0 is never handed out: it is the desktop's, so no window handle is a
// small integer and none equals the desktop's.
constexpr win32::HandleLayout kLayout{.tag = 0, .lastGeneration = 0xFFFF, .firstSlot = 1};
constexpr std::uintptr_t kDesktopValue = 0x00010000; // slot 0, generation 1

// Initialised as a constant, so a look-up needs no guard for a static made
// on first use, and the table is there before any static object that makes
// a window.
constinit HandleRecords<Window, HWND> g_windows{kLayout, ERROR_INVALID_WINDOW_HANDLE};

HandleRecords<Window, HWND>& Windows()
{
    return g_windows;
}

} // namespace

HWND DesktopHandle()
{
    return reinterpret_cast<HWND>(kDesktopValue);
}

Window* AddWindow()
{
    return Windows().Add();
}

void RemoveWindow(HWND hwnd)
{
    Windows().Remove(hwnd);
}

Window* LookUpWindow(HWND hwnd)
{
    return Windows().Find(hwnd);
}

Window* CheckedWindow(HWND hwnd)
{
    return Windows().Checked(hwnd);
}

bool IsLiveWindow(HWND hwnd)
{
    return LookUpWindow(hwnd) != nullptr;
}

bool CheckLiveWindow(HWND hwnd)
{
    return CheckedWindow(hwnd) != nullptr;
}

std::vector<HWND>& TopLevelWindows()
{
    static std::vector<HWND> list;
    return list;
}

std::vector<HWND>& SiblingList(const Window& w)
{
    if (Window* parent = LookUpWindow(w.parent))
        return parent->children;
    return TopLevelWindows();
}

std::size_t LiveWindows()
{
    return Windows().Count();
}

Window& TopLevelOf(Window& w)
{
    Window* at = &w;
    while (Window* parent = LookUpWindow(at->parent))
        at = parent;
    return *at;
}

bool IsDescendant(const Window& ancestor, const Window& w)
{
    for (Window* at = LookUpWindow(w.parent); at != nullptr; at = LookUpWindow(at->parent))
        if (at == &ancestor)
            return true;
    return false;
}

POINT ClientOriginOnScreen(const Window& w)
{
    POINT p{w.client.left, w.client.top};
    if (Window* parent = LookUpWindow(w.parent))
    {
        const POINT base = ClientOriginOnScreen(*parent);
        p.x += base.x;
        p.y += base.y;
    }
    return p;
}

POINT WindowOriginOnScreen(const Window& w)
{
    POINT p{w.window.left, w.window.top};
    if (Window* parent = LookUpWindow(w.parent))
    {
        const POINT base = ClientOriginOnScreen(*parent);
        p.x += base.x;
        p.y += base.y;
    }
    return p;
}

POINT WindowOriginInSurface(const Window& w)
{
    Window& top = TopLevelOf(const_cast<Window&>(w));
    const POINT mine = WindowOriginOnScreen(w);
    const POINT base = WindowOriginOnScreen(top);
    return {mine.x - base.x, mine.y - base.y};
}

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

LPARAM PointParam(POINT p)
{
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

bool IsStyleVisible(const Window& w)
{
    for (const Window* at = &w; at != nullptr; at = LookUpWindow(at->parent))
        if ((at->style & WS_VISIBLE) == 0)
            return false;
    return true;
}

bool IsShowing(const Window& w)
{
    if (!IsStyleVisible(w))
        return false;
    return (TopLevelOf(const_cast<Window&>(w)).style & WS_MINIMIZE) == 0;
}

} // namespace orva::user
