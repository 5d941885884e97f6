// ShowWindow: hiding and showing, minimizing, maximizing and restoring, with
// WM_SHOWWINDOW and WM_QUERYOPEN, each through SetWindowPos; and the calls
// that read the result (IsWindowVisible, IsIconic, IsZoomed).
#include "user/core/focus.h"
#include "user/core/surfaces.h"
#include "user/core/window_geometry.h"
#include "user/core/window_table.h"

#include "kernel/winbase.h"
#include "winerror.h"

namespace orva::user
{
namespace
{

void Minimize(HWND hwnd, bool activate)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return;
    // An already minimized window skips straight to activation.
    if ((w->style & WS_MINIMIZE) == 0)
    {
        // The normal rect is saved only when not maximized, so a later restore returns to the size
        // before maximizing.
        if ((w->style & WS_MAXIMIZE) == 0)
            w->normal = w->window;
        w->style = (w->style | WS_MINIMIZE) & ~static_cast<DWORD>(WS_MAXIMIZE);
        if (Window* f = LookUpWindow(GetFocus()); f != nullptr && (f == w || IsDescendant(*w, *f)))
            SetFocus(nullptr);
        // SetFocus sends messages that may destroy the window.
        if ((w = LookUpWindow(hwnd)) == nullptr)
            return;
        // WM_SHOWWINDOW only for a hidden window; SWP_SHOWWINDOW below shows it.
        if ((w->style & WS_VISIBLE) == 0)
            SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
        const bool topLevel = (w->style & WS_CHILD) == 0;
        // Top-level windows go to (-32000,-32000), off screen; children shrink in place.
        const POINT at = topLevel ? POINT{-32000, -32000} : POINT{w->window.left, w->window.top};
        SetWindowPos(hwnd, nullptr, at.x, at.y, GetSystemMetrics(SM_CXMINIMIZED),
                     GetSystemMetrics(SM_CYMINIMIZED),
                     SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // The host surface is told only after the move, and only for top-level windows.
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
    // A WM_QUERYOPEN answer of FALSE cancels restoring, asked only of a minimized window.
    if (wasMinimized && SendMessageA(hwnd, WM_QUERYOPEN, 0, 0) == FALSE)
        return;
    if ((w = LookUpWindow(hwnd)) == nullptr)
        return;
    w->style &= ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
    // The rect saved by Minimize or Maximize.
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
    // Saved only from the normal state, keeping the size a minimized or maximized window had
    // before.
    if ((w->style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0)
        w->normal = w->window;
    if ((w->style & WS_MINIMIZE) != 0 && (w->style & WS_CHILD) == 0)
        MinimizeSurface(*w, false);
    w->style = (w->style | WS_MAXIMIZE) & ~static_cast<DWORD>(WS_MINIMIZE);
    const RECT insets = FrameInsets(w->style, w->exStyle, false);
    // The left inset is used on every side, putting the frame just past the screen edges: inset 4
    // on 800x600 gives (-4,-4) and 808x608.
    const int border = insets.left;
    SetWindowPos(hwnd, nullptr, -border, -border, GetSystemMetrics(SM_CXSCREEN) + 2 * border,
                 GetSystemMetrics(SM_CYSCREEN) + 2 * border,
                 SWP_FRAMECHANGED | SWP_NOZORDER | SWP_SHOWWINDOW);
}

// ShowWindow: what every command needs to know of the window before it.
struct ShowState
{
    HWND hwnd = nullptr;
    // Captured before any message is sent, so the return value reports visibility before the call.
    bool wasVisible = false;
    bool topLevel = false;
    bool minOrMax = false;
};

// Shows a hidden window, WM_SHOWWINDOW first when `announce`; one already
// visible is only activated, when asked.
void Show(const ShowState& s, bool activate, bool announce)
{
    // Only top-level windows are activated.
    const bool activates = activate && s.topLevel;
    if (s.wasVisible)
    {
        if (activates)
            Activate(s.hwnd, WA_ACTIVE);
        return;
    }
    if (announce)
        SendMessageA(s.hwnd, WM_SHOWWINDOW, TRUE, 0);
    // The WM_SHOWWINDOW handler may destroy the window.
    if (LookUpWindow(s.hwnd) == nullptr)
        return;
    SetWindowPos(s.hwnd, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                     (activates ? 0 : SWP_NOACTIVATE));
}

// A minimized or maximized window is restored, any other shown.
void ShowRestored(const ShowState& s, bool activate, bool announce)
{
    if (s.minOrMax)
        Restore(s.hwnd, activate);
    else
        Show(s, activate, announce);
}

void Hide(const ShowState& s)
{
    // Hiding a hidden window sends nothing.
    if (!s.wasVisible)
        return;
    SendMessageA(s.hwnd, WM_SHOWWINDOW, FALSE, 0);
    if (LookUpWindow(s.hwnd) != nullptr)
        SetWindowPos(s.hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowMaximized(const ShowState& s)
{
    if (!s.wasVisible)
        SendMessageA(s.hwnd, WM_SHOWWINDOW, TRUE, 0);
    // Maximize shows the window through SWP_SHOWWINDOW.
    Maximize(s.hwnd);
}

} // namespace
} // namespace orva::user

using namespace orva::user;

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow)
{
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return FALSE;
    const ShowState s{.hwnd = hWnd,
                      .wasVisible = (w->style & WS_VISIBLE) != 0,
                      .topLevel = (w->style & WS_CHILD) == 0,
                      .minOrMax = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0};
    switch (nCmdShow)
    {
    case SW_HIDE:
        Hide(s);
        break;
    // All three minimize without activation, which moves to another window.
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        Minimize(hWnd, false);
        break;
    case SW_SHOWMINIMIZED:
        Minimize(hWnd, true);
        break;
    case SW_SHOWMAXIMIZED:
        ShowMaximized(s);
        break;
    case SW_SHOWNORMAL: // documented: SW_SHOWNORMAL alone sends no WM_SHOWWINDOW
        ShowRestored(s, true, false);
        break;
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        ShowRestored(s, true, true);
        break;
    case SW_SHOWNOACTIVATE:
        ShowRestored(s, false, true);
        break;
    case SW_SHOW:
        Show(s, true, true);
        break;
    case SW_SHOWNA:
        Show(s, false, true);
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Previous visibility, not success: FALSE for a hidden window even when it was shown.
    return s.wasVisible;
}

BOOL WINAPI IsWindowVisible(HWND hWnd)
{
    // The desktop counts as visible always.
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
