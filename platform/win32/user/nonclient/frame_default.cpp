// DefWindowProc's part for frames and menus: painting the non-client area and
// the caption on activation, hit testing, the mouse on the caption and its
// buttons, the system menu from the icon, Alt+Space and a right click, and
// the window commands that need the frame (SC_MOVE, SC_KEYMENU,
// SC_MOUSEMENU; SC_MINIMIZE first asks for the iconic window's icon).
#include "user/nonclient/nonclient.h"

#include "user/core/window_system.h"

namespace orva::user::nonclient
{
namespace
{

POINT PointOf(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void SysCommand(HWND hwnd, WPARAM command, LPARAM lParam)
{
    SendMessageA(hwnd, WM_SYSCOMMAND, command, lParam);
}

LRESULT NonClientPress(HWND hwnd, WPARAM hit, LPARAM lParam, bool doubleClick)
{
    if (!IsLiveWindow(hwnd))
        return 0;
    const auto style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    switch (hit)
    {
    case HTSYSMENU:
        if (doubleClick)
            SysCommand(hwnd, SC_CLOSE, lParam);
        else
            SysCommand(hwnd, SC_MOUSEMENU | HTSYSMENU, lParam);
        break;
    case HTCAPTION:
        if (!doubleClick)
            SysCommand(hwnd, SC_MOVE | HTCAPTION, lParam);
        else if ((style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0)
            SysCommand(hwnd, SC_RESTORE, lParam);
        else if ((style & WS_MAXIMIZEBOX) != 0)
            SysCommand(hwnd, SC_MAXIMIZE, lParam);
        break;
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTHELP:
        TrackCaptionButton(hwnd, static_cast<int>(hit), PointOf(lParam));
        break;
    default:
        if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT && !doubleClick)
            SysCommand(hwnd, SC_SIZE | (hit - HTLEFT + 1), lParam);
        break;
    }
    return 0;
}

bool IsCaptionHit(int hit)
{
    switch (hit)
    {
    case HTCAPTION:
    case HTSYSMENU:
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
    case HTHELP:
        return true;
    default:
        return false;
    }
}

std::optional<LRESULT> WindowCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (wParam & 0xFFF0)
    {
    case SC_MINIMIZE:
        PrepareIconicIcon(hwnd);
        return std::nullopt; // minimizing itself is the window system's
    case SC_MOVE:
        if ((wParam & 0x000F) == HTCAPTION)
            MoveByCaption(hwnd, PointOf(lParam));
        return 0;
    case SC_SIZE:
        return 0; // frames here are not sized by the mouse
    case SC_KEYMENU:
        if (lParam == ' ')
            OpenSystemMenu(hwnd, SystemMenuOpening::Keyboard, {});
        else if (lParam != 0)
            MessageBeep(0); // no menu bar whose mnemonic it could be
        return 0;
    case SC_MOUSEMENU:
        OpenSystemMenu(hwnd, SystemMenuOpening::Icon, PointOf(lParam));
        return 0;
    default:
        return std::nullopt;
    }
}

LRESULT NcPaint(HWND hwnd)
{
    PaintFrame(hwnd);
    return 0;
}

// The caption is drawn as WM_NCACTIVATE says from now on; an lParam of -1
// asks for no painting.
LRESULT NcActivate(HWND hwnd, WPARAM active, LPARAM lParam)
{
    FrameState& state = FrameStateOf(hwnd);
    state.activeKnown = true;
    state.active = active != FALSE;
    if (lParam != -1 && IsWindowVisible(hwnd))
        PaintFrame(hwnd);
    return TRUE;
}

LRESULT HitTest(HWND hwnd, LPARAM lParam)
{
    return IsLiveWindow(hwnd) ? FrameHitTest(LayOutFrame(hwnd), PointOf(lParam)) : HTNOWHERE;
}

// The second press of a double click on a button is a press like any.
LRESULT NonClientDoubleClick(HWND hwnd, WPARAM hit, LPARAM lParam)
{
    return NonClientPress(hwnd, hit, lParam, hit == HTSYSMENU || hit == HTCAPTION);
}

// A right click on the caption of a top-level window with a system menu opens
// it at the pointer; anywhere else the window system's default goes on.
std::optional<LRESULT> ContextMenu(HWND hwnd, LPARAM lParam)
{
    if (!IsLiveWindow(hwnd))
        return std::nullopt;
    const FrameLayout f = LayOutFrame(hwnd);
    if ((f.style & WS_CHILD) != 0 || (f.style & WS_SYSMENU) == 0)
        return std::nullopt;
    const POINT p = PointOf(lParam);
    if (!IsCaptionHit(FrameHitTest(f, p)))
        return std::nullopt;
    OpenSystemMenu(hwnd, SystemMenuOpening::AtPoint, p);
    return 0;
}

// Alt with a character is a menu key, for the top-level window's menus.
LRESULT SysChar(HWND hwnd, WPARAM ch, LPARAM lParam)
{
    if ((lParam & (1 << 29)) != 0)
        SendMessageA(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU,
                     static_cast<LPARAM>(ch));
    return 0;
}

// The frame forgets the window; the window system's default goes on.
std::optional<LRESULT> NcDestroy(HWND hwnd)
{
    ForgetFrameState(hwnd);
    ForgetSystemMenu(hwnd);
    return std::nullopt;
}

} // namespace

std::optional<LRESULT> FrameDefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // clang-format off
    switch (msg)
    {
    case WM_NCPAINT:         return NcPaint(hwnd);
    case WM_NCACTIVATE:      return NcActivate(hwnd, wParam, lParam);
    case WM_NCHITTEST:       return HitTest(hwnd, lParam);
    case WM_NCLBUTTONDOWN:   return NonClientPress(hwnd, wParam, lParam, false);
    case WM_NCLBUTTONDBLCLK: return NonClientDoubleClick(hwnd, wParam, lParam);
    case WM_CONTEXTMENU:     return ContextMenu(hwnd, lParam);
    case WM_SYSCHAR:         return SysChar(hwnd, wParam, lParam);
    case WM_SYSCOMMAND:      return WindowCommand(hwnd, wParam, lParam);
    case WM_NCDESTROY:       return NcDestroy(hwnd);
    default:                 return std::nullopt;
    }
    // clang-format on
}

} // namespace orva::user::nonclient
