// CreateWindowEx and DestroyWindow: the messages of a window's birth
// (WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE) and death
// (WM_DESTROY parent first, WM_NCDESTROY children first), and the bookkeeping
// around them.
#include "user/core/focus.h"
#include "user/core/input_router.h"
#include "user/core/message_queue.h"
#include "user/core/painting.h"
#include "user/core/window_dcs.h"
#include "user/core/surfaces.h"
#include "user/core/window_classes.h"
#include "user/core/window_system.h"
#include "user/core/window_table.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>

namespace orva::user
{
namespace
{

int g_cascade = 0;

void NotifyParents(HWND child, UINT event, LPARAM lParam)
{
    Window* self = LookUpWindow(child);
    if (self == nullptr)
        return;
    const WORD id = static_cast<WORD>(self->id);
    for (Window* w = LookUpWindow(child); w != nullptr && (w->style & WS_CHILD) != 0;)
    {
        if ((w->exStyle & WS_EX_NOPARENTNOTIFY) != 0)
            return;
        Window* parent = LookUpWindow(w->parent);
        if (parent == nullptr)
            return;
        const HWND parentHandle = parent->handle;
        SendMessageA(parentHandle, WM_PARENTNOTIFY, MAKEWPARAM(event, id), lParam);
        w = LookUpWindow(parentHandle);
    }
}

void MarkDestroying(Window& w)
{
    w.destroying = true;
    for (HWND child : w.children)
        if (Window* c = LookUpWindow(child))
            MarkDestroying(*c);
}

void SendDestroy(HWND hwnd)
{
    if (LookUpWindow(hwnd) == nullptr)
        return;
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    if (Window* w = LookUpWindow(hwnd))
        for (HWND child : std::vector<HWND>(w->children))
            SendDestroy(child);
}

void Free(HWND hwnd)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return;
    auto& siblings = SiblingList(*w);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    ReleaseDCsOf(hwnd);
    if ((w->style & WS_CHILD) == 0)
        DestroySurface(*w);
    PurgeMessagesFor(hwnd);
    ForgetInputWindow(hwnd);
    if (w->windowClass != nullptr)
        --w->windowClass->windows;
    RemoveWindow(hwnd);
}

void SendNcDestroy(HWND hwnd)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return;
    for (HWND child : std::vector<HWND>(w->children))
        SendNcDestroy(child);
    w = LookUpWindow(hwnd);
    if (w == nullptr)
        return;
    if (w->nccreated)
        SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    Free(hwnd);
}

// Where CW_USEDEFAULT puts an overlapped window: a cascade down the screen.
POINT DefaultPosition()
{
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const int n = g_cascade++ % 8;
    return {step * n, step * n};
}

// The windows a new one hangs from: a child's parent, or the top-level window
// that owns a top-level one.
struct Relatives
{
    HWND parent = nullptr;
    HWND owner = nullptr;
};

// False, with the error set, when `given` can be neither.
bool FindRelatives(DWORD style, HWND given, Relatives& out)
{
    if ((style & WS_CHILD) != 0)
    {
        if (given == nullptr)
        {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return false;
        }
        if (CheckedWindow(given) == nullptr)
            return false;
        out.parent = given;
    }
    else if (given != nullptr)
    {
        Window* o = CheckedWindow(given);
        if (o == nullptr)
            return false;
        out.owner = TopLevelOf(*o).handle;
    }
    return true;
}

bool IsOverlapped(DWORD style)
{
    return (style & (WS_CHILD | WS_POPUP)) == 0;
}

// An overlapped window always has a caption and clips its siblings.
DWORD EffectiveStyle(DWORD style)
{
    return IsOverlapped(style) ? style | WS_CAPTION | WS_CLIPSIBLINGS : style;
}

DWORD EffectiveExStyle(DWORD style, DWORD exStyle)
{
    if ((style & (WS_DLGFRAME | WS_THICKFRAME)) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0)
        exStyle |= WS_EX_WINDOWEDGE;
    return exStyle;
}

// CW_USEDEFAULT: an overlapped window goes down the cascade at three quarters
// of the screen, any other to 0, 0 with no size. No size is negative.
void PlaceByDefault(CREATESTRUCTA& cs)
{
    const bool overlapped = IsOverlapped(static_cast<DWORD>(cs.style));
    if (cs.x == CW_USEDEFAULT)
    {
        const POINT p = overlapped ? DefaultPosition() : POINT{0, 0};
        cs.x = p.x;
        cs.y = p.y;
    }
    if (cs.cx == CW_USEDEFAULT)
    {
        cs.cx = overlapped ? GetSystemMetrics(SM_CXSCREEN) * 3 / 4 : 0;
        cs.cy = overlapped ? GetSystemMetrics(SM_CYSCREEN) * 3 / 4 : 0;
    }
    cs.cx = std::max(0, cs.cx);
    cs.cy = std::max(0, cs.cy);
}

// New children go to the bottom of their siblings; new top-level windows to
// the top, with a surface of their own.
bool Link(Window& w)
{
    if ((w.style & WS_CHILD) != 0)
    {
        LookUpWindow(w.parent)->children.push_back(w.handle);
        return true;
    }
    TopLevelWindows().insert(TopLevelWindows().begin(), w.handle);
    if (CreateSurface(w))
        return true;
    // No screen to show it on: the window is never born.
    Free(w.handle);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
}

// The record of a new window, linked in; null, with the error set, when there
// is no handle or no surface for it. It starts hidden, neither minimized nor
// maximized: ShowWindow makes it so at the end.
Window* AddRecord(WindowClass& windowClass, const CREATESTRUCTA& cs, const Relatives& relatives)
{
    Window* w = AddWindow();
    if (w == nullptr)
    {
        SetLastError(ERROR_NO_MORE_USER_HANDLES);
        return nullptr;
    }
    const DWORD style = EffectiveStyle(static_cast<DWORD>(cs.style));
    w->windowClass = &windowClass;
    ++windowClass.windows;
    w->proc = windowClass.proc;
    w->instance = cs.hInstance;
    w->style = style & ~static_cast<DWORD>(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w->exStyle = EffectiveExStyle(style, cs.dwExStyle);
    w->parent = relatives.parent;
    w->owner = relatives.owner;
    w->window = {cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    w->client = w->window;
    w->normal = w->window;
    if ((style & WS_CHILD) != 0)
        w->id = static_cast<LONG_PTR>(reinterpret_cast<ULONG_PTR>(cs.hMenu));
    else
        w->menu = cs.hMenu;
    w->extra.assign(static_cast<std::size_t>(windowClass.wndExtra), 0);
    return Link(*w) ? w : nullptr;
}

// False when the window refused: it is unmade as far as it was made.
bool SendNcCreate(Window& w, CREATESTRUCTA& cs)
{
    const HWND hwnd = w.handle;
    w.nccreated = true; // WM_NCDESTROY is owed from here on
    if (SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) != FALSE)
        return true;
    if (Window* failed = LookUpWindow(hwnd))
    {
        MarkDestroying(*failed);
        SendNcDestroy(hwnd);
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

// The client rectangle is what WM_NCCALCSIZE leaves of the window rectangle.
void SendFirstCalcSize(HWND hwnd)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return;
    RECT r = w->window;
    SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    if ((w = LookUpWindow(hwnd)) != nullptr)
        w->client = r;
}

// False when the window is gone or refused (-1), which destroys it.
bool SendCreate(HWND hwnd, CREATESTRUCTA& cs)
{
    if (LookUpWindow(hwnd) != nullptr &&
        SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) != -1)
        return true;
    if (LookUpWindow(hwnd) != nullptr)
        DestroyWindow(hwnd);
    return false;
}

void SendFirstSizeAndMove(HWND hwnd)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return;
    SendMessageA(
        hwnd, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(Width(w->client)), static_cast<WORD>(Height(w->client))));
    if ((w = LookUpWindow(hwnd)) != nullptr)
        SendMessageA(
            hwnd, WM_MOVE, 0,
            MAKELPARAM(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
}

int InitialShowCommand(DWORD style)
{
    if ((style & WS_MINIMIZE) != 0)
        return SW_SHOWMINIMIZED;
    if ((style & WS_MAXIMIZE) != 0)
        return SW_SHOWMAXIMIZED;
    return SW_SHOW;
}

} // namespace

std::size_t LiveWindowCount()
{
    return LiveWindows();
}

} // namespace orva::user

using namespace orva::user;

HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                            int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                            HINSTANCE hInstance, LPVOID lpParam)
{
    WindowClass* windowClass = FindClass(lpClassName, hInstance);
    if (windowClass == nullptr)
        return nullptr;
    if (hWndParent == DesktopHandle())
        hWndParent = nullptr;
    Relatives relatives;
    if (!FindRelatives(dwStyle, hWndParent, relatives))
        return nullptr;
    CREATESTRUCTA cs{lpParam,
                     hInstance,
                     hMenu,
                     hWndParent,
                     nHeight,
                     nWidth,
                     Y,
                     X,
                     static_cast<LONG>(dwStyle),
                     lpWindowName,
                     lpClassName,
                     dwExStyle};
    PlaceByDefault(cs);
    Window* w = AddRecord(*windowClass, cs, relatives);
    if (w == nullptr)
        return nullptr;
    const HWND hwnd = w->handle;
    if (!SendNcCreate(*w, cs))
        return nullptr;
    SendFirstCalcSize(hwnd);
    if (!SendCreate(hwnd, cs))
        return nullptr;
    SendFirstSizeAndMove(hwnd);
    if ((dwStyle & WS_CHILD) != 0 && LookUpWindow(hwnd) != nullptr)
        NotifyParents(hwnd, WM_CREATE, reinterpret_cast<LPARAM>(hwnd));
    if ((dwStyle & WS_VISIBLE) != 0 && LookUpWindow(hwnd) != nullptr)
        ShowWindow(hwnd, InitialShowCommand(dwStyle));
    return LookUpWindow(hwnd) != nullptr ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hWnd)
{
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return FALSE;
    if (w->destroying)
        return TRUE;
    if ((w->style & WS_CHILD) != 0)
        NotifyParents(hWnd, WM_DESTROY, reinterpret_cast<LPARAM>(hWnd));
    if ((w = LookUpWindow(hWnd)) == nullptr)
        return TRUE;
    if ((w->style & WS_VISIBLE) != 0)
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ActivateOtherThan(hWnd);
    // Owned windows go first, entirely.
    for (HWND top : std::vector<HWND>(TopLevelWindows()))
        if (Window* t = LookUpWindow(top); t != nullptr && t->owner == hWnd)
            DestroyWindow(top);
    if ((w = LookUpWindow(hWnd)) == nullptr)
        return TRUE;
    MarkDestroying(*w);
    ReleaseFocusAndCapture(*w);
    SendDestroy(hWnd);
    SendNcDestroy(hWnd);
    return TRUE;
}
