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

} // namespace

std::optional<LRESULT> FrameDefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_NCPAINT:
        PaintFrame(hwnd);
        return 0;
    case WM_NCACTIVATE:
    {
        FrameState& state = FrameStateOf(hwnd);
        state.activeKnown = true;
        state.active = wParam != FALSE;
        if (lParam != -1 && IsWindowVisible(hwnd))
            PaintFrame(hwnd);
        return TRUE;
    }
    case WM_NCHITTEST:
        return IsLiveWindow(hwnd) ? FrameHitTest(LayOutFrame(hwnd), PointOf(lParam)) : HTNOWHERE;
    case WM_NCLBUTTONDOWN:
        return NonClientPress(hwnd, wParam, lParam, false);
    case WM_NCLBUTTONDBLCLK:
        // The second press of a double click on a button is a press like any.
        return NonClientPress(hwnd, wParam, lParam, wParam == HTSYSMENU || wParam == HTCAPTION);
    case WM_CONTEXTMENU:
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
    case WM_SYSCHAR:
        // Alt with a character is a menu key, for the top-level window's menus.
        if ((lParam & (1 << 29)) != 0)
            SendMessageA(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU,
                         static_cast<LPARAM>(wParam));
        return 0;
    case WM_SYSCOMMAND:
        return WindowCommand(hwnd, wParam, lParam);
    case WM_NCDESTROY:
        ForgetFrameState(hwnd);
        ForgetSystemMenu(hwnd);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace orva::user::nonclient
