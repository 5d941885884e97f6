// DefWindowProc: the documented default handling of each message. The frame
// code sees every message first (FrameDefWindowProc) and takes the
// non-client ones it draws and drives; the rest fall to the window's own
// state, to painting and colours, or to input, each a table of its own.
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
#include <optional>
#include <utility>

using namespace orva::user;

namespace
{

// The coordinates in lParam are signed 16-bit values, so each word is cast to short before
// widening; a point 10 pixels left of the screen arrives as low word 0xFFF6 and comes out as x =
// -10.
POINT PointOf(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The window's own state: creation, the client area, text, icons, closing.

LRESULT NcCreate(Window& w, LPARAM lParam)
{
    // For WM_NCCREATE, lParam is the CREATESTRUCTA passed to window creation. A name given as an
    // integer resource is not a string, so it is not stored as the window's text.
    const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName))
        w.text = cs->lpszName;
    if ((w.style & WS_CHILD) == 0)
        SetSurfaceTitle(w); // the desktop shows it from the start (taskbar, window list)
    return TRUE;
}

// When wParam is nonzero, lParam is an NCCALCSIZE_PARAMS whose rgrc[0] holds the proposed window
// rectangle. Otherwise it is a plain RECT. Either way the rectangle is shrunk in place to the
// client area.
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
    // Only a top-level window with a menu gets room for a menu bar.
    const RECT insets =
        FrameInsets(w.style, w.exStyle, (w.style & WS_CHILD) == 0 && w.menu != nullptr);
    r.left += insets.left;
    r.top += insets.top;
    // Clamping keeps the client rectangle from turning inside out: with left 0, right 10 and
    // insets of 4 and 8, left becomes 4 and right would be 2, so it is held at 4, giving zero
    // width.
    r.right = std::max(r.left, r.right - insets.right);
    r.bottom = std::max(r.top, r.bottom - insets.bottom);
    return 0;
}

// The frame code has already answered for the parts it draws, so this only tells the client area
// from everything else. The point arrives in screen coordinates.
LRESULT HitTest(HWND hwnd, LPARAM lParam)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    const POINT p = PointOf(lParam);
    if (!PtInRect(&r, p))
        return HTNOWHERE;
    POINT c = p;
    ScreenToClient(hwnd, &c);
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(&client, c) ? HTCLIENT : HTNOWHERE;
}

// WS_CAPTION is two style bits, so both must be set before the caption is redrawn. Returning TRUE
// lets the change of activation go ahead.
LRESULT NcActivate(const Window& w)
{
    if ((w.style & WS_CAPTION) == WS_CAPTION)
        InvalidateFrame(w.handle);
    return TRUE;
}

LRESULT StoreText(Window& w, LPCSTR text)
{
    // A null text clears the window's text rather than failing.
    w.text = text != nullptr ? text : "";
    if ((w.style & WS_CHILD) == 0)
        SetSurfaceTitle(w);
    if ((w.style & WS_CAPTION) == WS_CAPTION)
        InvalidateFrame(w.handle);
    return TRUE;
}

// `size` counts the terminating NUL. With size 4 and text "Hello", n = min(5, 3) = 3, the buffer
// gets "Hel" and a NUL, and 3 is returned. A null buffer or zero size writes nothing.
LRESULT CopyText(const Window& w, WPARAM size, LPSTR buffer)
{
    if (buffer == nullptr || size == 0)
        return 0;
    const std::size_t n = std::min(w.text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, w.text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

HICON& IconSlot(Window& w, WPARAM which)
{
    // Any value other than ICON_BIG selects the small icon.
    return which == ICON_BIG ? w.bigIcon : w.smallIcon;
}

LRESULT SetIcon(Window& w, WPARAM which, LPARAM icon)
{
    // The previous icon in that slot is returned to the caller. The frame is redrawn because it
    // may show the icon.
    const HICON old = std::exchange(IconSlot(w, which), reinterpret_cast<HICON>(icon));
    InvalidateFrame(w.handle);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT Close(HWND hwnd)
{
    // Destroying the window is what WM_CLOSE does by default. SysCommand's SC_CLOSE goes through
    // WM_CLOSE, so a window procedure that answers WM_CLOSE itself can keep the window open.
    DestroyWindow(hwnd);
    return 0;
}

LRESULT PositionChanged(HWND hwnd, LPARAM lParam)
{
    // WM_SIZE and WM_MOVE come from here. A window procedure that handles WM_WINDOWPOSCHANGED
    // without passing it on gets neither.
    if (lParam != 0)
        SendSizeAndMove(hwnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
    return 0;
}

std::optional<LRESULT> WindowStateDefault(Window& w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Each table answers nullopt for the messages it does not take, so DefWindowProcA moves on to
    // the next table.
    switch (msg)
    {
    case WM_NCCREATE:
        return NcCreate(w, lParam);
    case WM_NCCALCSIZE:
        return CalcSize(w, wParam, lParam);
    case WM_NCHITTEST:
        return HitTest(w.handle, lParam);
    case WM_NCACTIVATE:
        return NcActivate(w);
    case WM_SETTEXT:
        return StoreText(w, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
        return CopyText(w, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w.text.size());
    case WM_SETICON:
        return SetIcon(w, wParam, lParam);
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(IconSlot(w, wParam));
    case WM_CLOSE:
        return Close(w.handle);
    case WM_WINDOWPOSCHANGED:
        return PositionChanged(w.handle, lParam);
    // TRUE lets a minimized window be restored and lets the session end. 0 for WM_QUERYDRAGICON
    // supplies no drag icon of its own.
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_QUERYDRAGICON:
        return 0;
    default:
        return std::nullopt;
    }
}

// Painting and the colours controls ask their parent for.

// A class brush may be a system colour index plus one.
HBRUSH ClassBrush(const Window& w)
{
    // A window without a class has no brush, and so no background is erased.
    return w.windowClass != nullptr ? w.windowClass->background : nullptr;
}

LRESULT Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint validate the update region, which stops the window from being sent
    // WM_PAINT again for it.
    if (BeginPaint(hwnd, &ps) != nullptr)
        EndPaint(hwnd, &ps);
    return 0;
}

LRESULT EraseBackground(HWND hwnd, HDC hdc, HBRUSH brush)
{
    // Returning 0 tells the sender that nothing was erased.
    if (brush == nullptr)
        return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, brush);
    return 1;
}

// A minimized window's icon stands on its parent's brush, or the desktop's.
LRESULT EraseIconBackground(const Window& w, HDC hdc)
{
    // A window with no live parent stands on the desktop colour, passed in the index-plus-one
    // brush form.
    Window* parent = LookUpWindow(w.parent);
    HBRUSH brush =
        parent != nullptr ? ClassBrush(*parent) : reinterpret_cast<HBRUSH>(COLOR_DESKTOP + 1);
    return EraseBackground(w.handle, hdc, brush);
}

LRESULT ControlColor(UINT msg, HDC hdc)
{
    // Edit controls and list boxes use the window colour. Scroll bars get the scroll-bar brush but
    // keep the 3D face colour behind their text. Every other control uses the 3D face colour.
    int face = COLOR_3DFACE;
    if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX)
        face = COLOR_WINDOW;
    else if (msg == WM_CTLCOLORSCROLLBAR)
        face = COLOR_SCROLLBAR;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(face == COLOR_SCROLLBAR ? COLOR_3DFACE : face));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(face));
}

std::optional<LRESULT> PaintingDefault(Window& w, UINT msg, WPARAM wParam)
{
    switch (msg)
    {
    case WM_PAINT:
        return Paint(w.handle);
    case WM_ERASEBKGND:
        return EraseBackground(w.handle, reinterpret_cast<HDC>(wParam), ClassBrush(w));
    case WM_ICONERASEBKGND:
        return EraseIconBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return ControlColor(msg, reinterpret_cast<HDC>(wParam));
    default:
        return std::nullopt;
    }
}

// Input: the cursor, activation, window commands, keys and context menus.

LRESULT ToParentFirst(const Window& w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only a child with a live parent forwards the message. A result of 0 means the parent did not
    // take it, and callers then carry on with their own handling.
    if ((w.style & WS_CHILD) != 0 && LookUpWindow(w.parent) != nullptr)
        return SendMessageA(w.parent, msg, wParam, lParam);
    return 0;
}

// The parent's answer may destroy the window; its record is found again.
LRESULT SetCursorFor(const Window& child, WPARAM wParam, LPARAM lParam)
{
    // The handle is kept before the parent is asked, because `child` may no longer refer to a live
    // record afterwards.
    const HWND hwnd = child.handle;
    if (ToParentFirst(child, WM_SETCURSOR, wParam, lParam) != 0)
        return TRUE;
    // Hit-test codes are signed, and HTERROR is negative, so the low word is read as a short.
    const auto hit = static_cast<short>(LOWORD(lParam));
    const UINT mouse = HIWORD(lParam);
    if (hit == HTERROR &&
        (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN))
        MessageBeep(0);
    const Window* w = LookUpWindow(hwnd);
    if (hit == HTCLIENT && w != nullptr && w->windowClass != nullptr &&
        w->windowClass->cursor != nullptr)
    {
        SetCursor(w->windowClass->cursor);
        return TRUE;
    }
    return FALSE;
}

LRESULT MouseActivate(const Window& w, WPARAM wParam, LPARAM lParam)
{
    const LRESULT parent = ToParentFirst(w, WM_MOUSEACTIVATE, wParam, lParam);
    // A nonzero answer from the parent wins; otherwise the window is activated.
    return parent != 0 ? parent : MA_ACTIVATE;
}

LRESULT FocusOnActivation(HWND hwnd, WPARAM wParam)
{
    // A nonzero high word means the window is minimized, and a minimized window does not take the
    // focus.
    if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
        SetFocus(hwnd);
    return 0;
}

LRESULT CancelMode(HWND hwnd)
{
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return 0;
}

LRESULT SysCommand(HWND hwnd, WPARAM wParam)
{
    // The low four bits of a system command are masked off, so SC_CLOSE with any of those bits set
    // still closes the window.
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

LRESULT ContextMenu(HWND hwnd, LPARAM screenPoint)
{
    // WM_CONTEXTMENU goes to the window itself, with its own handle in wParam. If that message
    // reaches DefWindowProc, a child passes it on to its parent through ToParentFirst.
    SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), screenPoint);
    return 0;
}

// A context menu asked for from the keyboard has no position.
LRESULT KeyboardContextMenu(HWND hwnd)
{
    // An lParam of -1 reads as the point (-1, -1).
    return ContextMenu(hwnd, static_cast<LPARAM>(-1));
}

LRESULT SysKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    // Bit 29 of lParam is the context code, which is set while Alt is down.
    const bool alt = (lParam & (1 << 29)) != 0;
    // Alt+F4 closes the window the key was meant for.
    if (key == VK_F4 && alt)
        PostMessageA(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
    // Shift+F10, which comes as a system key; with Alt held it is another key.
    else if (key == VK_F10 && GetKeyState(VK_SHIFT) < 0 && !alt)
        KeyboardContextMenu(hwnd);
    return 0;
}

LRESULT KeyUp(HWND hwnd, WPARAM key)
{
    // The Applications key opens a context menu when it is released, not when it is pressed.
    return key == VK_APPS ? KeyboardContextMenu(hwnd) : 0;
}

LRESULT RightButtonUp(HWND hwnd, LPARAM lParam)
{
    POINT p = PointOf(lParam);
    // WM_CONTEXTMENU carries screen coordinates, while a button message carries client
    // coordinates.
    ClientToScreen(hwnd, &p);
    return ContextMenu(hwnd, PointParam(p));
}

std::optional<LRESULT> InputDefault(Window& w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_SETCURSOR:
        return SetCursorFor(w, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return MouseActivate(w, wParam, lParam);
    case WM_ACTIVATE:
        return FocusOnActivation(w.handle, wParam);
    case WM_CANCELMODE:
        return CancelMode(w.handle);
    case WM_SYSCOMMAND:
        return SysCommand(w.handle, wParam);
    case WM_SYSKEYDOWN:
        return SysKeyDown(w.handle, wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return KeyUp(w.handle, wParam);
    case WM_RBUTTONUP:
        return RightButtonUp(w.handle, lParam);
    case WM_NCRBUTTONUP:
        // The lParam of a non-client mouse message is already in screen coordinates.
        return ContextMenu(w.handle, lParam);
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        return ToParentFirst(w, msg, wParam, lParam);
    default:
        return std::nullopt;
    }
}

} // namespace

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // A handle that names no window gets 0 without reaching any table. After that, the frame code
    // sees the message first, then the window's state, then painting and colours, and last input.
    if (LookUpWindow(hWnd) == nullptr)
        return 0;
    if (auto handled = nonclient::FrameDefWindowProc(hWnd, Msg, wParam, lParam))
        return *handled;
    Window* w = LookUpWindow(hWnd); // the frame's part may have destroyed it
    if (w == nullptr)
        return 0;
    if (auto handled = WindowStateDefault(*w, Msg, wParam, lParam))
        return *handled;
    if (auto handled = PaintingDefault(*w, Msg, wParam))
        return *handled;
    // A message that no table takes returns 0.
    return InputDefault(*w, Msg, wParam, lParam).value_or(0);
}

namespace orva::user
{

HICON WindowIcon(HWND hwnd, int which)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        return nullptr;
    // A handle that names no window gives null. Any `which` other than ICON_BIG gives the small
    // icon.
    return which == ICON_BIG ? w->bigIcon : w->smallIcon;
}

} // namespace orva::user
