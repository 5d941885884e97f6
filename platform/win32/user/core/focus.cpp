// Focus, activation and capture: SetFocus, SetActiveWindow, EnableWindow,
// SetCapture and the messages each sends, in the documented order.
#include "user/core/focus.h"

#include "user/core/painting.h"
#include "user/core/surfaces.h"

#include "kernel/winbase.h"
#include "winerror.h"

namespace orva::user
{
namespace
{

HWND g_focus = nullptr;
HWND g_active = nullptr;
HWND g_capture = nullptr;
bool g_appActive = false;

void SendActivateApp(BOOL active)
{
    for (HWND top : std::vector<HWND>(TopLevelWindows()))
        if (LookUpWindow(top) != nullptr)
            SendMessageA(top, WM_ACTIVATEAPP, static_cast<WPARAM>(active), 0);
}

bool CanActivate(const Window& w)
{
    return (w.style & WS_CHILD) == 0 && (w.style & WS_DISABLED) == 0 && !w.destroying;
}

// Changes the focus without activating anything.
HWND MoveFocus(HWND to)
{
    const HWND old = g_focus;
    if (old == to)
        return old;
    g_focus = to;
    if (old != nullptr && LookUpWindow(old) != nullptr)
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    // WM_KILLFOCUS may have moved the focus elsewhere or destroyed `to`.
    if (to != nullptr && g_focus == to && LookUpWindow(to) != nullptr)
        SendMessageA(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

// The unowned window at the end of `w`'s chain of owners.
Window& RootOwnerOf(Window& w)
{
    Window* at = &w;
    while (Window* owner = LookUpWindow(at->owner))
        at = owner;
    return *at;
}

// The popup that keeps the keyboard for a disabled `top`, or null.
HWND EnabledLastPopup(HWND top)
{
    const HWND popup = GetLastActivePopup(top);
    Window* p = LookUpWindow(popup);
    return popup != top && p != nullptr && CanActivate(*p) && IsShowing(*p) ? popup : nullptr;
}

// Activate's steps.

// The window comes to the top of the z-order as it is activated. False when
// it is not a window.
bool BringToTop(HWND top)
{
    if (LookUpWindow(top) == nullptr)
        return false;
    if (TopLevelWindows().empty() || TopLevelWindows().front() != top)
        SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

// WM_NCACTIVATE and WM_ACTIVATE (WA_INACTIVE for the window losing
// activation); `other` is the window on the other side.
void SendActivation(HWND hwnd, BOOL captionActive, int state, HWND other)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return;
    const BOOL minimized = (w->style & WS_MINIMIZE) != 0;
    SendMessageA(hwnd, WM_NCACTIVATE, captionActive, 0);
    SendMessageA(hwnd, WM_ACTIVATE, MAKEWPARAM(state, minimized), reinterpret_cast<LPARAM>(other));
}

// The owner chain remembers its last active popup, and the desktop hears of it.
void NoteActivated(HWND top)
{
    if (Window* w = LookUpWindow(top))
    {
        RootOwnerOf(*w).lastActivePopup = top;
        TellHostActive(*w);
    }
}

// WM_ACTIVATEAPP when the program's windows become active or none is.
void UpdateAppActivation(bool anyActive)
{
    if (anyActive && g_appActive)
        return;
    g_appActive = anyActive;
    SendActivateApp(g_appActive ? TRUE : FALSE);
}

// Focus never stays in a window that is no longer active.
void KeepFocusInActive()
{
    if (Window* f = LookUpWindow(g_focus); f != nullptr && TopLevelOf(*f).handle != g_active)
        MoveFocus(nullptr);
}

} // namespace

HWND FocusWindow()
{
    return g_focus;
}

HWND ActiveWindow()
{
    return g_active;
}

HWND CaptureWindow()
{
    return g_capture;
}

void Activate(HWND top, int cause)
{
    if (top == g_active)
        return;
    const HWND old = g_active;
    if (top != nullptr && !BringToTop(top))
        return;
    g_active = top;
    SendActivation(old, FALSE, WA_INACTIVE, top);
    if (g_active != top)
        return; // the old window's handlers activated something else
    NoteActivated(top);
    UpdateAppActivation(top != nullptr);
    SendActivation(top, TRUE, cause, old);
    KeepFocusInActive();
}

void ActivateFromDesktop(HWND top, int cause)
{
    Window* w = LookUpWindow(top);
    if (w == nullptr)
        return;
    if (CanActivate(*w))
    {
        Activate(top, cause);
        return;
    }
    const HWND popup = EnabledLastPopup(RootOwnerOf(*w).handle);
    if (popup == nullptr)
        return;
    if (popup != g_active)
        Activate(popup, cause);
    else if (Window* p = LookUpWindow(popup))
    {
        // Already active to the window system; the desktop moved the
        // keyboard away and must hand it back.
        SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        TellHostActive(*p);
    }
}

void ActivateOtherThan(HWND leaving)
{
    if (g_active != leaving)
        return;
    Window* w = LookUpWindow(leaving);
    HWND next = nullptr;
    // The owner first, then the next top-level window down the z-order.
    if (w != nullptr)
        if (Window* owner = LookUpWindow(w->owner);
            owner != nullptr && CanActivate(*owner) && IsShowing(*owner))
            next = owner->handle;
    if (next == nullptr)
        for (HWND top : TopLevelWindows())
        {
            Window* t = LookUpWindow(top);
            if (top != leaving && t != nullptr && CanActivate(*t) && IsShowing(*t))
            {
                next = top;
                break;
            }
        }
    Activate(next, WA_ACTIVE);
}

void ReleaseFocusAndCapture(Window& w)
{
    const HWND handle = w.handle;
    if (Window* c = LookUpWindow(g_capture); c != nullptr && (c == &w || IsDescendant(w, *c)))
        ReleaseCapture();
    Window* self = LookUpWindow(handle);
    if (self == nullptr)
        return;
    if (Window* f = LookUpWindow(g_focus); f != nullptr && (f == self || IsDescendant(*self, *f)))
    {
        // A child's focus goes back to its parent, as long as that can have it.
        Window* parent = LookUpWindow(self->parent);
        MoveFocus(parent != nullptr && !parent->destroying ? parent->handle : nullptr);
    }
}

} // namespace orva::user

using namespace orva::user;

HWND WINAPI GetFocus()
{
    return g_focus;
}

HWND WINAPI SetFocus(HWND hWnd)
{
    if (hWnd == nullptr)
        return MoveFocus(nullptr);
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return nullptr;
    Window& top = TopLevelOf(*w);
    if ((top.style & WS_MINIMIZE) != 0 && &top != w)
        return nullptr;
    if (top.handle != g_active)
    {
        Activate(top.handle, WA_ACTIVE);
        if (LookUpWindow(hWnd) == nullptr)
            return nullptr;
    }
    return MoveFocus(hWnd);
}

HWND WINAPI GetLastActivePopup(HWND hWnd)
{
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return nullptr;
    if ((w->style & WS_CHILD) != 0 || w->owner != nullptr)
        return hWnd;
    // Only a live window that `hWnd` still owns, directly or through others.
    Window* p = LookUpWindow(w->lastActivePopup);
    if (p == nullptr || p == w || p->destroying || &RootOwnerOf(*p) != w)
        return hWnd;
    return p->handle;
}

HWND WINAPI GetActiveWindow()
{
    return g_active;
}

HWND WINAPI SetActiveWindow(HWND hWnd)
{
    if (hWnd == nullptr)
    {
        const HWND old = g_active;
        Activate(nullptr, WA_INACTIVE);
        return old;
    }
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return nullptr;
    Window& top = TopLevelOf(*w);
    if (!CanActivate(top))
        return nullptr;
    const HWND old = g_active;
    Activate(top.handle, WA_ACTIVE);
    return old;
}

BOOL WINAPI SetForegroundWindow(HWND hWnd)
{
    return SetActiveWindow(hWnd) != nullptr || GetActiveWindow() == GetAncestor(hWnd, GA_ROOT);
}

HWND WINAPI GetForegroundWindow()
{
    return g_active;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd)
{
    Window* w = CheckedWindow(hWnd);
    return w != nullptr && (w->style & WS_DISABLED) == 0;
}

BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable)
{
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    if ((bEnable != FALSE) == (wasDisabled == FALSE))
        return wasDisabled;
    if (bEnable == FALSE)
    {
        SendMessageA(hWnd, WM_CANCELMODE, 0, 0);
        w = LookUpWindow(hWnd);
        if (w == nullptr)
            return wasDisabled;
        w->style |= WS_DISABLED;
        // A disabled window cannot keep the focus.
        if (Window* f = LookUpWindow(g_focus); f != nullptr && (f == w || IsDescendant(*w, *f)))
            MoveFocus(nullptr);
        if (LookUpWindow(hWnd) != nullptr)
            SendMessageA(hWnd, WM_ENABLE, FALSE, 0);
    }
    else
    {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
        SendMessageA(hWnd, WM_ENABLE, TRUE, 0);
    }
    return wasDisabled;
}

HWND WINAPI GetCapture()
{
    return g_capture;
}

HWND WINAPI SetCapture(HWND hWnd)
{
    const HWND old = g_capture;
    if (hWnd != nullptr && CheckedWindow(hWnd) == nullptr)
        return nullptr;
    if (old == hWnd)
        return old;
    g_capture = hWnd;
    if (old != nullptr && LookUpWindow(old) != nullptr)
        SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return old;
}

BOOL WINAPI ReleaseCapture()
{
    const HWND old = g_capture;
    g_capture = nullptr;
    if (old != nullptr && LookUpWindow(old) != nullptr)
        SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}
