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
    const bool child = (dwStyle & WS_CHILD) != 0;
    HWND parent = nullptr;
    HWND owner = nullptr;
    if (child)
    {
        if (hWndParent == nullptr)
        {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        if (CheckedWindow(hWndParent) == nullptr)
            return nullptr;
        parent = hWndParent;
    }
    else if (hWndParent != nullptr)
    {
        Window* o = CheckedWindow(hWndParent);
        if (o == nullptr)
            return nullptr;
        owner = TopLevelOf(*o).handle;
    }

    DWORD style = dwStyle;
    DWORD exStyle = dwExStyle;
    const bool overlapped = !child && (style & WS_POPUP) == 0;
    // An overlapped window always has a caption and clips its siblings.
    if (overlapped)
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
    if ((style & (WS_DLGFRAME | WS_THICKFRAME)) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0)
        exStyle |= WS_EX_WINDOWEDGE;

    if (X == CW_USEDEFAULT)
    {
        const POINT p = overlapped ? DefaultPosition() : POINT{0, 0};
        X = p.x;
        Y = p.y;
    }
    if (nWidth == CW_USEDEFAULT)
    {
        nWidth = overlapped ? GetSystemMetrics(SM_CXSCREEN) * 3 / 4 : 0;
        nHeight = overlapped ? GetSystemMetrics(SM_CYSCREEN) * 3 / 4 : 0;
    }
    nWidth = std::max(0, nWidth);
    nHeight = std::max(0, nHeight);

    Window* added = AddWindow();
    if (added == nullptr)
    {
        SetLastError(ERROR_NO_MORE_USER_HANDLES);
        return nullptr;
    }
    Window& w = *added;
    const HWND hwnd = w.handle;
    w.windowClass = windowClass;
    ++windowClass->windows;
    w.proc = windowClass->proc;
    w.instance = hInstance;
    // The window starts hidden and is shown at the end if WS_VISIBLE asks.
    w.style = style & ~static_cast<DWORD>(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w.exStyle = exStyle;
    w.parent = parent;
    w.owner = owner;
    w.window = {X, Y, X + nWidth, Y + nHeight};
    w.client = w.window;
    w.normal = w.window;
    if (child)
        w.id = static_cast<LONG_PTR>(reinterpret_cast<ULONG_PTR>(hMenu));
    else
        w.menu = hMenu;
    w.extra.assign(static_cast<std::size_t>(windowClass->wndExtra), 0);
    if (child)
        LookUpWindow(parent)->children.push_back(hwnd); // new children go to the bottom
    else
    {
        TopLevelWindows().insert(TopLevelWindows().begin(), hwnd);
        if (!CreateSurface(w))
        {
            // No screen to show it on: the window is never born.
            Free(hwnd);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }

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
    w.nccreated = true;
    if (SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == FALSE)
    {
        if (Window* failed = LookUpWindow(hwnd))
        {
            MarkDestroying(*failed);
            SendNcDestroy(hwnd);
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (Window* now = LookUpWindow(hwnd))
    {
        RECT r = now->window;
        SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
        if ((now = LookUpWindow(hwnd)) != nullptr)
            now->client = r;
    }
    if (LookUpWindow(hwnd) == nullptr ||
        SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
    {
        if (LookUpWindow(hwnd) != nullptr)
            DestroyWindow(hwnd);
        return nullptr;
    }
    if (Window* now = LookUpWindow(hwnd))
    {
        SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(Width(now->client)),
                                static_cast<WORD>(Height(now->client))));
        if ((now = LookUpWindow(hwnd)) != nullptr)
            SendMessageA(hwnd, WM_MOVE, 0,
                         MAKELPARAM(static_cast<WORD>(now->client.left),
                                    static_cast<WORD>(now->client.top)));
    }
    if (child && LookUpWindow(hwnd) != nullptr)
        NotifyParents(hwnd, WM_CREATE, reinterpret_cast<LPARAM>(hwnd));
    if ((dwStyle & WS_VISIBLE) != 0 && LookUpWindow(hwnd) != nullptr)
    {
        int show = SW_SHOW;
        if ((dwStyle & WS_MINIMIZE) != 0)
            show = SW_SHOWMINIMIZED;
        else if ((dwStyle & WS_MAXIMIZE) != 0)
            show = SW_SHOWMAXIMIZED;
        ShowWindow(hwnd, show);
    }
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
