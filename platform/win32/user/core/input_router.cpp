// From host events to input messages. Mouse input goes to the pointer's
// target (pointer_target.h) after WM_SETCURSOR and, for a press in an
// inactive window, WM_MOUSEACTIVATE; a second press close enough in time and
// place is a double click. Keys go to the focus window, or as WM_SYSKEY* to
// the active window when none has focus. What the desktop does to a window
// (closing, minimizing, activating, moving it) comes as the messages the
// window would get for it here.
#include "user/core/input_router.h"

#include "user/core/focus.h"
#include "user/core/key_state.h"
#include "user/core/keyboard_layout.h"
#include "user/core/pointer_target.h"
#include "user/core/typed_characters.h"
#include "user/core/window_classes.h"
#include "user/core/window_table.h"

#include "host/host.h"

#include "kernel/utf8_text.h"

#include <cstdlib>
#include <optional>

namespace orva::user
{
namespace
{

std::deque<host::Event> g_raw;

struct LastPress
{
    bool valid = false;
    HWND hwnd = nullptr;
    host::MouseButton button = host::MouseButton::Left;
    bool nonClient = false;
    DWORD time = 0;
    POINT at{};
};
LastPress g_lastPress;

void TakeFromHost(const host::Event& e)
{
    NoteHostEvent(e);
    g_raw.push_back(e);
}

// The mouse.

UINT ClientMessage(host::EventKind kind, host::MouseButton b, bool doubleClick)
{
    const UINT base = b == host::MouseButton::Left    ? WM_LBUTTONDOWN
                      : b == host::MouseButton::Right ? WM_RBUTTONDOWN
                                                      : WM_MBUTTONDOWN;
    switch (kind)
    {
    case host::EventKind::MouseDown:
        return doubleClick ? base + 2 : base;
    case host::EventKind::MouseUp:
        return base + 1;
    default:
        return WM_MOUSEMOVE;
    }
}

UINT NonClientMessage(UINT clientMessage)
{
    return clientMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
}

bool IsDoubleClick(HWND target, host::MouseButton b, bool nonClient, DWORD time, POINT p)
{
    if (!g_lastPress.valid || g_lastPress.hwnd != target || g_lastPress.button != b ||
        g_lastPress.nonClient != nonClient)
        return false;
    if (time - g_lastPress.time > GetDoubleClickTime())
        return false;
    if (std::abs(p.x - g_lastPress.at.x) > GetSystemMetrics(SM_CXDOUBLECLK) / 2 ||
        std::abs(p.y - g_lastPress.at.y) > GetSystemMetrics(SM_CYDOUBLECLK) / 2)
        return false;
    if (nonClient)
        return true; // non-client double clicks need no CS_DBLCLKS
    Window* w = LookUpWindow(target);
    return w != nullptr && w->windowClass != nullptr && (w->windowClass->style & CS_DBLCLKS) != 0;
}

// Whether a press is a double click. A single press is remembered for the
// next; the second press of a double click starts over.
bool TakeDoubleClick(const PointerTarget& target, host::MouseButton b, DWORD time, POINT p)
{
    const bool nonClient = target.hit != HTCLIENT;
    const bool doubleClick = IsDoubleClick(target.hwnd, b, nonClient, time, p);
    if (doubleClick)
        g_lastPress.valid = false;
    else
        g_lastPress = {true, target.hwnd, b, nonClient, time, p};
    return doubleClick;
}

void NotifyParents(HWND child, UINT message, POINT screen)
{
    for (Window* w = LookUpWindow(child); w != nullptr && (w->style & WS_CHILD) != 0;)
    {
        if ((w->exStyle & WS_EX_NOPARENTNOTIFY) != 0)
            return;
        Window* parent = LookUpWindow(w->parent);
        if (parent == nullptr)
            return;
        const POINT origin = ClientOriginOnScreen(*parent);
        const HWND parentHandle = parent->handle;
        SendMessageA(parentHandle, WM_PARENTNOTIFY, MAKEWPARAM(message, 0),
                     PointParam({screen.x - origin.x, screen.y - origin.y}));
        w = LookUpWindow(parentHandle);
    }
}

LPARAM HitAndMessage(const PointerTarget& target, UINT mouseMessage)
{
    return MAKELPARAM(static_cast<WORD>(target.hit), static_cast<WORD>(mouseMessage));
}

// The cursor is the window's to set; a disabled window's click is lost, and
// only activates the box that keeps it disabled. False when the event goes
// no further, as when the window is gone after answering.
bool OfferCursor(const PointerTarget& target, UINT mouseMessage, bool press)
{
    SendMessageA(target.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(target.hwnd),
                 HitAndMessage(target, mouseMessage));
    if (LookUpWindow(target.hwnd) == nullptr)
        return false;
    if (!target.disabledTop)
        return true;
    if (press)
        ActivateFromDesktop(target.hwnd, WA_CLICKACTIVE);
    return false;
}

// A press in an inactive top-level window asks WM_MOUSEACTIVATE whether it
// activates the window and whether the press is eaten. False when the press
// goes no further.
bool ActivateByPress(const PointerTarget& target, UINT mouseMessage)
{
    Window* w = LookUpWindow(target.hwnd);
    if (w == nullptr)
        return false;
    const HWND top = TopLevelOf(*w).handle;
    if (top != ActiveWindow())
    {
        const LRESULT how =
            SendMessageA(target.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                         HitAndMessage(target, mouseMessage));
        if (how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT)
            Activate(top, WA_CLICKACTIVE);
        if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT)
            return false;
    }
    return LookUpWindow(target.hwnd) != nullptr;
}

// Whether the pointer's event goes on to a window: one is under the pointer
// (or has the capture), it takes the cursor, and a press is not eaten by the
// activation it brings.
bool Delivered(const PointerTarget& target, UINT mouseMessage, bool press)
{
    if (target.hwnd == nullptr)
        return false;
    if (CaptureWindow() == nullptr && !OfferCursor(target, mouseMessage, press))
        return false;
    return !press || ActivateByPress(target, mouseMessage);
}

// Non-client messages carry the hit code and the screen point, client ones
// the client point; a client press tells the parents first. Nothing when
// that destroyed the window.
std::optional<MSG> MouseMessage(const PointerTarget& target, const host::Event& e, bool doubleClick)
{
    const POINT p{e.position.x, e.position.y};
    const UINT client = ClientMessage(e.kind, e.button, doubleClick);
    MSG m{target.hwnd, client, MouseKeyFlags(), 0, e.time, p};
    if (target.hit != HTCLIENT)
    {
        m.message = NonClientMessage(client);
        m.wParam = static_cast<WPARAM>(target.hit);
        m.lParam = PointParam(p);
        return m;
    }
    const Window* w = LookUpWindow(target.hwnd);
    if (w == nullptr)
        return std::nullopt;
    const POINT origin = ClientOriginOnScreen(*w);
    m.lParam = PointParam({p.x - origin.x, p.y - origin.y});
    if (e.kind == host::EventKind::MouseDown && !doubleClick)
        NotifyParents(target.hwnd, client, p);
    if (LookUpWindow(target.hwnd) == nullptr)
        return std::nullopt;
    return m;
}

// The wheel turns for the focus window, or the active one.
void RouteWheel(const host::Event& e, POINT p, std::deque<MSG>& out)
{
    const HWND target = FocusWindow() != nullptr ? FocusWindow() : ActiveWindow();
    if (target != nullptr)
        out.push_back(MSG{target, WM_MOUSEWHEEL,
                          MAKEWPARAM(MouseKeyFlags(), static_cast<WORD>(e.wheelDelta)),
                          PointParam(p), e.time, p});
}

void RouteMouse(const host::Event& e, std::deque<MSG>& out)
{
    const POINT p{e.position.x, e.position.y};
    MoveCursor(p);
    const bool press = e.kind == host::EventKind::MouseDown;
    if (press || e.kind == host::EventKind::MouseUp)
        NoteButtonMessage(e.button, press);
    if (e.kind == host::EventKind::MouseWheel)
    {
        RouteWheel(e, p, out);
        return;
    }

    const PointerTarget target = PointerTargetAt(p);
    const UINT plain = ClientMessage(e.kind, e.button, false);
    if (!Delivered(target, plain, press))
    {
        // A press that reaches no window still comes between two clicks:
        // the next one starts a double click afresh.
        if (press)
            g_lastPress.valid = false;
        return;
    }
    const bool doubleClick = press && TakeDoubleClick(target, e.button, e.time, p);
    if (const std::optional<MSG> m = MouseMessage(target, e, doubleClick))
        out.push_back(*m);
}

// The keyboard.

// The character a host reports with a key press comes right after it: one
// character alone, 0 for none.
char32_t PressCharacter()
{
    if (g_raw.empty() || g_raw.front().kind != host::EventKind::Text)
        return 0;
    const std::u16string text = kernel::FromUtf8(g_raw.front().text);
    if (text.size() == 1)
        return text[0];
    if (text.size() == 2 && text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00)
        return 0x10000 + ((char32_t{text[0]} - 0xD800) << 10) + (text[1] - 0xDC00);
    return 0;
}

void RouteKey(const host::Event& e, std::deque<MSG>& out)
{
    const UINT vk = e.virtualKey & 0xFF;
    const UINT generic = GenericKey(vk);
    const bool down = e.kind == host::EventKind::KeyDown;
    const bool wasDown = IsKeyDown(generic);
    NoteKeyMessage(vk, down);
    if (down)
        NoteDesktopCharacter(generic, CurrentModifiers(), PressCharacter());
    const bool alt = IsKeyDown(VK_MENU);

    const HWND focus = FocusWindow();
    const HWND target = focus != nullptr ? focus : ActiveWindow();
    if (target == nullptr)
        return;
    const bool system = focus == nullptr || alt || generic == VK_MENU || generic == VK_F10;
    const UINT scan = e.scanCode != 0 ? e.scanCode : ScanCodeOf(generic);
    DWORD lParam = 1u | ((scan & 0xFFu) << 16);
    if (e.extendedKey)
        lParam |= 1u << 24;
    if (alt)
        lParam |= 1u << 29;
    if (!down || wasDown)
        lParam |= 1u << 30;
    if (!down)
        lParam |= 1u << 31;
    const UINT msg =
        down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    out.push_back(MSG{target, msg, generic, static_cast<LPARAM>(static_cast<LONG>(lParam)), e.time,
                      CursorPosition()});
}

// What the desktop does to a top-level window.

HWND WindowOfSurface(host::SurfaceId id)
{
    for (HWND top : TopLevelWindows())
        if (Window* w = LookUpWindow(top); w != nullptr && w->hostSurface == id)
            return top;
    return nullptr;
}

// Closing, minimizing or restoring comes as the window command.
void RouteWindowCommand(const host::Event& e, std::deque<MSG>& out)
{
    const HWND top = WindowOfSurface(e.surface);
    if (top == nullptr)
        return;
    // A window the desktop closes or hides takes its open menu with it.
    EndMenu();
    const WPARAM command = e.kind == host::EventKind::Close      ? SC_CLOSE
                           : e.kind == host::EventKind::Minimize ? SC_MINIMIZE
                                                                 : SC_RESTORE;
    const POINT cursor = CursorPosition();
    out.push_back(MSG{top, WM_SYSCOMMAND, command, PointParam(cursor), e.time, cursor});
}

void DesktopActivated(host::SurfaceId surface)
{
    if (HWND top = WindowOfSurface(surface))
        ActivateFromDesktop(top, WA_ACTIVE);
}

void DesktopDeactivated(host::SurfaceId surface)
{
    if (HWND top = WindowOfSurface(surface); top != nullptr && top == ActiveWindow())
        Activate(nullptr, WA_INACTIVE);
}

// The desktop has moved the window already; the window follows.
void DesktopMoved(const host::Event& e)
{
    if (HWND top = WindowOfSurface(e.surface))
        SetWindowPos(top, nullptr, e.position.x, e.position.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void PollHost()
{
    while (auto e = host::ActiveHost().WaitEvent(0))
        TakeFromHost(*e);
}

void WaitForHost(std::uint32_t timeoutMs)
{
    if (auto e = host::ActiveHost().WaitEvent(timeoutMs))
        TakeFromHost(*e);
    PollHost();
}

bool HasRawInput()
{
    return !g_raw.empty();
}

bool ConvertNextInput(std::deque<MSG>& out)
{
    if (g_raw.empty())
        return false;
    const host::Event e = g_raw.front();
    g_raw.pop_front();
    switch (e.kind)
    {
    case host::EventKind::MouseMove:
    case host::EventKind::MouseDown:
    case host::EventKind::MouseUp:
    case host::EventKind::MouseWheel:
        RouteMouse(e, out);
        break;
    case host::EventKind::KeyDown:
    case host::EventKind::KeyUp:
        RouteKey(e, out);
        break;
    case host::EventKind::Text:
        break; // taken with the key press it came with
    case host::EventKind::Close:
    case host::EventKind::Minimize:
    case host::EventKind::Restore:
        RouteWindowCommand(e, out);
        break;
    case host::EventKind::FocusIn:
        DesktopActivated(e.surface);
        break;
    case host::EventKind::FocusOut:
        DesktopDeactivated(e.surface);
        break;
    case host::EventKind::Moved:
        DesktopMoved(e);
        break;
    }
    return true;
}

void ForgetInputWindow(HWND hwnd)
{
    if (g_lastPress.hwnd == hwnd)
        g_lastPress.valid = false;
}

} // namespace orva::user
