// DefWindowProc: the documented default handling of each message. The frame
// code sees every message first (FrameDefWindowProc) and takes the
// non-client ones it draws and drives.
#include "user/core/focus.h"
#include "user/core/painting.h"
#include "user/core/surfaces.h"
#include "user/core/window_classes.h"
#include "user/core/window_geometry.h"
#include "user/core/window_position.h"
#include "user/core/window_system.h"
#include "user/core/window_table.h"

#include <algorithm>
#include <cstring>

using namespace orva::user;

namespace
{

// A class brush may be a system colour index plus one.
HBRUSH ClassBrush(const Window& w)
{
    return w.windowClass != nullptr ? w.windowClass->background : nullptr;
}

LRESULT EraseBackground(HWND hwnd, HDC hdc, HBRUSH brush)
{
    if (brush == nullptr)
        return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, brush);
    return 1;
}

LRESULT ControlColor(UINT msg, HDC hdc)
{
    int face = COLOR_3DFACE;
    if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX)
        face = COLOR_WINDOW;
    else if (msg == WM_CTLCOLORSCROLLBAR)
        face = COLOR_SCROLLBAR;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(face == COLOR_SCROLLBAR ? COLOR_3DFACE : face));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(face));
}

LRESULT StoreText(HWND hwnd, LPCSTR text)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return FALSE;
    w->text = text != nullptr ? text : "";
    if ((w->style & WS_CHILD) == 0)
        SetSurfaceTitle(*w);
    if ((w->style & WS_CAPTION) == WS_CAPTION)
        InvalidateFrame(hwnd);
    return TRUE;
}

LRESULT CopyText(const Window& w, WPARAM size, LPSTR buffer)
{
    if (buffer == nullptr || size == 0)
        return 0;
    const std::size_t n = std::min(w.text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, w.text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT CalcSize(Window& w, WPARAM calcValidRects, LPARAM lParam)
{
    if (lParam == 0)
        return 0;
    RECT& r = calcValidRects ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                             : *reinterpret_cast<RECT*>(lParam);
    if ((w.style & WS_MINIMIZE) != 0 && (w.style & WS_CHILD) == 0)
    {
        // A minimized window is all caption.
        r.right = r.left;
        r.bottom = r.top;
        return 0;
    }
    const RECT insets =
        FrameInsets(w.style, w.exStyle, (w.style & WS_CHILD) == 0 && w.menu != nullptr);
    r.left += insets.left;
    r.top += insets.top;
    r.right = std::max(r.left, r.right - insets.right);
    r.bottom = std::max(r.top, r.bottom - insets.bottom);
    return 0;
}

LRESULT ToParentFirst(const Window& w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if ((w.style & WS_CHILD) != 0 && LookUpWindow(w.parent) != nullptr)
        return SendMessageA(w.parent, msg, wParam, lParam);
    return 0;
}

LRESULT SysCommand(HWND hwnd, WPARAM wParam)
{
    switch (wParam & 0xFFF0)
    {
    case SC_CLOSE:
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
        break;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_MAXIMIZE);
        break;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        break;
    default:
        break;
    }
    return 0;
}

// A context menu asked for from the keyboard has no position.
void KeyboardContextMenu(HWND hwnd)
{
    SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
}

// Shift+F10, which comes as a system key; with Alt held it is another key.
void ContextMenuKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    if (key == VK_F10 && GetKeyState(VK_SHIFT) < 0 && (lParam & (1 << 29)) == 0)
        KeyboardContextMenu(hwnd);
}

} // namespace

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = LookUpWindow(hWnd);
    if (w == nullptr)
        return 0;
    if (auto handled = nonclient::FrameDefWindowProc(hWnd, Msg, wParam, lParam))
        return *handled;
    if ((w = LookUpWindow(hWnd)) == nullptr)
        return 0;
    switch (Msg)
    {
    case WM_NCCREATE:
    {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        if ((w->style & WS_CHILD) == 0)
            SetSurfaceTitle(*w); // the desktop shows it from the start (taskbar, window list)
        return TRUE;
    }
    case WM_NCCALCSIZE:
        return CalcSize(*w, wParam, lParam);
    case WM_NCHITTEST:
    {
        RECT r;
        GetWindowRect(hWnd, &r);
        const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (!PtInRect(&r, p))
            return HTNOWHERE;
        POINT c = p;
        ScreenToClient(hWnd, &c);
        RECT client;
        GetClientRect(hWnd, &client);
        return PtInRect(&client, c) ? HTCLIENT : HTNOWHERE;
    }
    case WM_NCACTIVATE:
        if ((w->style & WS_CAPTION) == WS_CAPTION)
            InvalidateFrame(hWnd);
        return TRUE;
    case WM_SETTEXT:
        return StoreText(hWnd, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
        return CopyText(*w, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        if (BeginPaint(hWnd, &ps) != nullptr)
            EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return EraseBackground(hWnd, reinterpret_cast<HDC>(wParam), ClassBrush(*w));
    case WM_ICONERASEBKGND:
    {
        Window* parent = LookUpWindow(w->parent);
        HBRUSH brush =
            parent != nullptr ? ClassBrush(*parent) : reinterpret_cast<HBRUSH>(COLOR_DESKTOP + 1);
        return EraseBackground(hWnd, reinterpret_cast<HDC>(wParam), brush);
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return ControlColor(Msg, reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR:
    {
        if (ToParentFirst(*w, Msg, wParam, lParam) != 0)
            return TRUE;
        const auto hit = static_cast<short>(LOWORD(lParam));
        const UINT mouse = HIWORD(lParam);
        if (hit == HTERROR &&
            (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN))
            MessageBeep(0);
        if (hit == HTCLIENT && w->windowClass != nullptr && w->windowClass->cursor != nullptr)
        {
            SetCursor(w->windowClass->cursor);
            return TRUE;
        }
        return FALSE;
    }
    case WM_MOUSEACTIVATE:
    {
        const LRESULT parent = ToParentFirst(*w, Msg, wParam, lParam);
        return parent != 0 ? parent : MA_ACTIVATE;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
            SetFocus(hWnd);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hWnd)
            ReleaseCapture();
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (lParam != 0)
            SendSizeAndMove(hWnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_SYSCOMMAND:
        return SysCommand(hWnd, wParam);
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the window the key was meant for.
        if (wParam == VK_F4 && (lParam & (1 << 29)) != 0)
            PostMessageA(GetAncestor(hWnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            ContextMenuKeyDown(hWnd, wParam, lParam);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (wParam == VK_APPS)
            KeyboardContextMenu(hWnd);
        return 0;
    case WM_RBUTTONUP:
    {
        POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(hWnd, &p);
        SendMessageA(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd),
                     MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
        return 0;
    }
    case WM_NCRBUTTONUP:
        SendMessageA(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), lParam);
        return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        return ToParentFirst(*w, Msg, wParam, lParam);
    case WM_SETICON:
    {
        HICON& slot = wParam == ICON_BIG ? w->bigIcon : w->smallIcon;
        HICON old = slot;
        slot = reinterpret_cast<HICON>(lParam);
        InvalidateFrame(hWnd);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->bigIcon : w->smallIcon);
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_QUERYDRAGICON:
        return 0;
    default:
        return 0;
    }
}

namespace orva::user
{

HICON WindowIcon(HWND hwnd, int which)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return nullptr;
    return which == ICON_BIG ? w->bigIcon : w->smallIcon;
}

} // namespace orva::user
