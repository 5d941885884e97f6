// From host events to input messages. Mouse input goes to the capture window,
// or else to the window under the pointer: top-level windows in z-order, then
// their visible, enabled children in z-order, asking each with WM_NCHITTEST
// (HTTRANSPARENT passes the point on to what lies beneath). Keys go to the
// focus window, or as WM_SYSKEY* to the active window when none has focus.
#include "user/core/input_router.h"

#include "user/core/focus.h"
#include "user/core/keyboard_layout.h"
#include "user/core/window_classes.h"
#include "user/core/window_table.h"

#include "host/host.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace orva::user
{
namespace
{

std::deque<host::Event> g_raw;
POINT g_cursor{};
std::array<BYTE, 256> g_keys{};      // as of the last input message made
std::array<BYTE, 256> g_asyncKeys{}; // as the host last reported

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

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

UINT ButtonKey(host::MouseButton b)
{
    switch (b)
    {
    case host::MouseButton::Right:
        return VK_RBUTTON;
    case host::MouseButton::Middle:
        return VK_MBUTTON;
    default:
        return VK_LBUTTON;
    }
}

// The generic key a left or right modifier counts as.
UINT GenericKey(UINT vk)
{
    switch (vk)
    {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return vk;
    }
}

void SetKey(std::array<BYTE, 256>& keys, UINT vk, bool down)
{
    if (vk >= 256)
        return;
    BYTE& k = keys[vk];
    if (down && (k & kDown) == 0)
        k = static_cast<BYTE>(k ^ kToggled);
    k = static_cast<BYTE>(down ? (k | kDown) : (k & ~kDown));
}

void NoteAsync(const host::Event& e)
{
    switch (e.kind)
    {
    case host::EventKind::MouseDown:
    case host::EventKind::MouseUp:
        SetKey(g_asyncKeys, ButtonKey(e.button), e.kind == host::EventKind::MouseDown);
        break;
    case host::EventKind::KeyDown:
    case host::EventKind::KeyUp:
        SetKey(g_asyncKeys, e.virtualKey, e.kind == host::EventKind::KeyDown);
        SetKey(g_asyncKeys, GenericKey(e.virtualKey), e.kind == host::EventKind::KeyDown);
        break;
    default:
        break;
    }
}

bool IsDown(UINT vk)
{
    return (g_keys[vk & 0xFF] & kDown) != 0;
}

WPARAM MouseKeyFlags()
{
    WPARAM flags = 0;
    if (IsDown(VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (IsDown(VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (IsDown(VK_MBUTTON))
        flags |= MK_MBUTTON;
    if (IsDown(VK_SHIFT))
        flags |= MK_SHIFT;
    if (IsDown(VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

LPARAM PointParam(POINT p)
{
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

RECT ScreenWindowRect(const Window& w)
{
    const POINT o = WindowOriginOnScreen(w);
    return {o.x, o.y, o.x + Width(w.window), o.y + Height(w.window)};
}

RECT ScreenClientRect(const Window& w)
{
    const POINT o = ClientOriginOnScreen(w);
    return {o.x, o.y, o.x + Width(w.client), o.y + Height(w.client)};
}

bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool Excluded(const std::vector<HWND>& excluded, HWND h)
{
    return std::find(excluded.begin(), excluded.end(), h) != excluded.end();
}

// The deepest visible, enabled, not excluded window under `p` inside `top`.
// Disabled children are passed over, as the documentation says, so the point
// falls to what lies beneath them.
HWND DeepestAt(Window& top, POINT p, const std::vector<HWND>& excluded)
{
    Window* at = &top;
    for (;;)
    {
        if (!Inside(ScreenClientRect(*at), p))
            return at->handle;
        Window* next = nullptr;
        for (HWND child : at->children)
        {
            Window* c = LookUpWindow(child);
            if (c == nullptr || (c->style & WS_VISIBLE) == 0 || (c->style & WS_DISABLED) != 0 ||
                Excluded(excluded, child) || !Inside(ScreenWindowRect(*c), p))
                continue;
            next = c;
            break;
        }
        if (next == nullptr)
            return at->handle;
        at = next;
    }
}

struct Target
{
    HWND hwnd = nullptr;
    int hit = HTNOWHERE;
    bool disabledTop = false;
};

Target WindowUnder(POINT p)
{
    for (HWND topHandle : std::vector<HWND>(TopLevelWindows()))
    {
        Window* top = LookUpWindow(topHandle);
        if (top == nullptr || !IsShowing(*top) || !Inside(ScreenWindowRect(*top), p))
            continue;
        if ((top->style & WS_DISABLED) != 0)
            return {topHandle, HTERROR, true};
        std::vector<HWND> excluded;
        for (;;)
        {
            Window* t = LookUpWindow(topHandle);
            if (t == nullptr)
                break;
            const HWND candidate = DeepestAt(*t, p, excluded);
            const auto hit =
                static_cast<int>(SendMessageA(candidate, WM_NCHITTEST, 0, PointParam(p)));
            if (hit != HTTRANSPARENT)
                return {candidate, hit, false};
            if (candidate == topHandle)
                break;
            excluded.push_back(candidate);
        }
    }
    return {};
}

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

void RouteMouse(const host::Event& e, std::deque<MSG>& out)
{
    g_cursor = {e.position.x, e.position.y};
    const POINT p = g_cursor;
    const DWORD time = e.time;
    if (e.kind == host::EventKind::MouseDown || e.kind == host::EventKind::MouseUp)
        SetKey(g_keys, ButtonKey(e.button), e.kind == host::EventKind::MouseDown);

    if (e.kind == host::EventKind::MouseWheel)
    {
        HWND target = FocusWindow() != nullptr ? FocusWindow() : ActiveWindow();
        if (target != nullptr)
            out.push_back(MSG{target, WM_MOUSEWHEEL,
                              MAKEWPARAM(MouseKeyFlags(), static_cast<WORD>(e.wheelDelta)),
                              PointParam(p), time, p});
        return;
    }

    Target target;
    if (HWND capture = CaptureWindow())
        target = {capture, HTCLIENT, false};
    else
    {
        target = WindowUnder(p);
        if (target.hwnd == nullptr)
            return;
    }
    const UINT plain = ClientMessage(e.kind, e.button, false);
    const bool press = e.kind == host::EventKind::MouseDown;
    if (CaptureWindow() == nullptr)
    {
        // The cursor is the window's to set; a disabled window's click is lost.
        SendMessageA(target.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(target.hwnd),
                     MAKELPARAM(static_cast<WORD>(target.hit), static_cast<WORD>(plain)));
        if (target.disabledTop)
        {
            if (press)
                ActivateFromDesktop(target.hwnd, WA_CLICKACTIVE);
            return;
        }
    }
    if (press)
    {
        Window* w = LookUpWindow(target.hwnd);
        if (w == nullptr)
            return;
        Window& top = TopLevelOf(*w);
        if (top.handle != ActiveWindow())
        {
            const HWND topHandle = top.handle;
            const LRESULT how =
                SendMessageA(target.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topHandle),
                             MAKELPARAM(static_cast<WORD>(target.hit), static_cast<WORD>(plain)));
            if (how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT)
                Activate(topHandle, WA_CLICKACTIVE);
            if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT)
                return;
        }
        if (LookUpWindow(target.hwnd) == nullptr)
            return;
    }

    const bool nonClient = target.hit != HTCLIENT;
    bool doubleClick = false;
    if (press)
    {
        doubleClick = IsDoubleClick(target.hwnd, e.button, nonClient, time, p);
        if (doubleClick)
            g_lastPress.valid = false;
        else
            g_lastPress = {true, target.hwnd, e.button, nonClient, time, p};
    }
    const UINT client = ClientMessage(e.kind, e.button, doubleClick);
    MSG m{target.hwnd, client, MouseKeyFlags(), 0, time, p};
    if (nonClient)
    {
        m.message = NonClientMessage(client);
        m.wParam = static_cast<WPARAM>(target.hit);
        m.lParam = PointParam(p);
    }
    else
    {
        Window* w = LookUpWindow(target.hwnd);
        const POINT origin = ClientOriginOnScreen(*w);
        m.lParam = PointParam({p.x - origin.x, p.y - origin.y});
        if (press && !doubleClick)
            NotifyParents(target.hwnd, client, p);
        if (LookUpWindow(target.hwnd) == nullptr)
            return;
    }
    out.push_back(m);
}

void RouteKey(const host::Event& e, std::deque<MSG>& out)
{
    const UINT vk = e.virtualKey & 0xFF;
    const UINT generic = GenericKey(vk);
    const bool down = e.kind == host::EventKind::KeyDown;
    const bool wasDown = IsDown(generic);
    SetKey(g_keys, vk, down);
    SetKey(g_keys, generic, down);
    const bool alt = IsDown(VK_MENU);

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
                      g_cursor});
}

HWND WindowOfSurface(host::SurfaceId id)
{
    for (HWND top : TopLevelWindows())
        if (Window* w = LookUpWindow(top); w != nullptr && w->hostSurface == id)
            return top;
    return nullptr;
}

} // namespace

void PollHost()
{
    while (auto e = host::ActiveHost().WaitEvent(0))
    {
        NoteAsync(*e);
        g_raw.push_back(*e);
    }
}

void WaitForHost(std::uint32_t timeoutMs)
{
    if (auto e = host::ActiveHost().WaitEvent(timeoutMs))
    {
        NoteAsync(*e);
        g_raw.push_back(*e);
    }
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
        break; // characters come from TranslateMessage, as with a keyboard layout
    case host::EventKind::Close:
    case host::EventKind::Minimize:
    case host::EventKind::Restore:
        if (HWND top = WindowOfSurface(e.surface))
        {
            // A window the desktop closes or hides takes its open menu with it.
            EndMenu();
            const WPARAM command = e.kind == host::EventKind::Close      ? SC_CLOSE
                                   : e.kind == host::EventKind::Minimize ? SC_MINIMIZE
                                                                         : SC_RESTORE;
            out.push_back(MSG{top, WM_SYSCOMMAND, command, PointParam(g_cursor), e.time, g_cursor});
        }
        break;
    case host::EventKind::FocusIn:
        if (HWND top = WindowOfSurface(e.surface))
            ActivateFromDesktop(top, WA_ACTIVE);
        break;
    case host::EventKind::FocusOut:
        if (HWND top = WindowOfSurface(e.surface); top != nullptr && top == ActiveWindow())
            Activate(nullptr, WA_INACTIVE);
        break;
    case host::EventKind::Moved:
        // The desktop has moved it already; the window follows.
        if (HWND top = WindowOfSurface(e.surface))
            SetWindowPos(top, nullptr, e.position.x, e.position.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    return true;
}

HWND WindowAtPoint(POINT screen)
{
    const Target t = WindowUnder(screen);
    return t.disabledTop ? nullptr : t.hwnd;
}

POINT CursorPosition()
{
    return g_cursor;
}

int CharacterForKey(UINT virtualKey)
{
    KeyModifiers m;
    m.shift = IsDown(VK_SHIFT);
    m.control = IsDown(VK_CONTROL);
    m.alt = IsDown(VK_MENU);
    m.capsLock = (g_keys[VK_CAPITAL] & kToggled) != 0;
    return CharacterOf(virtualKey, m);
}

void ForgetInputWindow(HWND hwnd)
{
    if (g_lastPress.hwnd == hwnd)
        g_lastPress.valid = false;
}

} // namespace orva::user

using namespace orva::user;

SHORT WINAPI GetKeyState(int nVirtKey)
{
    const BYTE k = g_keys[static_cast<std::size_t>(nVirtKey) & 0xFF];
    return static_cast<SHORT>(((k & kDown) != 0 ? 0xFF80 : 0) | (k & kToggled));
}

SHORT WINAPI GetAsyncKeyState(int vKey)
{
    const BYTE k = g_asyncKeys[static_cast<std::size_t>(vKey) & 0xFF];
    return static_cast<SHORT>((k & kDown) != 0 ? 0x8000 : 0);
}

BOOL WINAPI GetCursorPos(LPPOINT lpPoint)
{
    if (lpPoint == nullptr)
        return FALSE;
    *lpPoint = g_cursor;
    return TRUE;
}

BOOL WINAPI SetCursorPos(int X, int Y)
{
    g_cursor = {X, Y};
    return TRUE;
}
