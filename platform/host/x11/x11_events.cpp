// The X host's input: X events turned into the window system's, at the edge.
// Pointer positions become the window system's screen pixels through the
// magnification; key codes become virtual keys and scan codes by the key's
// place, and the character the active layout puts on it a Text event; the
// window manager's requests (close, iconify, restore, focus, moves) become
// surface events. A left press on a caption is handed to the window manager
// to drag where it can. Double clicks are left to the window system, which
// times them itself.
#include "x11_host.h"

#include "end_signals.h"
#include "key_codes.h"
#include "magnifier.h"

#include <X11/XKBlib.h>
#include <xkbcommon/xkbcommon.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace orva::host
{
namespace
{

constexpr long kMoveResizeMove = 8; // _NET_WM_MOVERESIZE_MOVE
constexpr int kWheelStep = 120;

// UTF-8 of one code point into `out` (8 bytes, NUL terminated).
void EncodeUtf8(char32_t c, char* out)
{
    if (c < 0x80)
        out[0] = static_cast<char>(c);
    else if (c < 0x800)
    {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out[0] = static_cast<char>(0xF0 | (c >> 18));
        out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[3] = static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::optional<MouseButton> MouseButtonOf(unsigned int button)
{
    switch (button)
    {
    case Button1:
        return MouseButton::Left;
    case Button2:
        return MouseButton::Middle;
    case Button3:
        return MouseButton::Right;
    default:
        return std::nullopt;
    }
}

// Buttons 4 and 5 are the wheel turned away from the user and towards them.
Event WheelTurn(Event e, unsigned int button)
{
    e.kind = EventKind::MouseWheel;
    e.wheelDelta = button == Button4 ? kWheelStep : -kWheelStep;
    return e;
}

} // namespace

Event X11Host::Stamped(EventKind kind, ::Time serverTime)
{
    if (serverTime != CurrentTime)
        m_serverTime = serverTime;
    Event e;
    e.kind = kind;
    e.time = Milliseconds();
    return e;
}

Point X11Host::ScreenPoint(int xRoot, int yRoot) const
{
    return {Unmagnified(xRoot, m_magnification), Unmagnified(yRoot, m_magnification)};
}

std::optional<Event> X11Host::TranslateButton(const XButtonEvent& b, Surface& s)
{
    const bool press = b.type == ButtonPress;
    Event e = Stamped(press ? EventKind::MouseDown : EventKind::MouseUp, b.time);
    e.position = ScreenPoint(b.x_root, b.y_root);
    if (b.button == Button4 || b.button == Button5)
        return press ? std::optional(WheelTurn(e, b.button)) : std::nullopt;
    const std::optional<MouseButton> button = MouseButtonOf(b.button);
    if (!button)
        return std::nullopt;
    e.button = *button;
    if (press && e.button == MouseButton::Left && HandCaptionToManager(b, s, e.position))
        return std::nullopt;
    return e;
}

// A window manager that can move windows drags the caption itself; the
// window system hears nothing of the press. Without one, the press goes
// on and the window system moves the window after the pointer.
bool X11Host::HandCaptionToManager(const XButtonEvent& b, const Surface& s, Point at)
{
    if (s.role == SurfaceRole::Popup || SurfaceAreaAt(s.id, at) != SurfaceArea::Caption ||
        !s.reparented || !ManagerSupports(kNetWmMoveResize))
        return false;
    XUngrabPointer(m_display, b.time);
    XEvent move{};
    move.xclient.type = ClientMessage;
    move.xclient.window = s.window;
    move.xclient.message_type = AtomOf(kNetWmMoveResize);
    move.xclient.format = 32;
    move.xclient.data.l[0] = b.x_root;
    move.xclient.data.l[1] = b.y_root;
    move.xclient.data.l[2] = kMoveResizeMove;
    move.xclient.data.l[3] = Button1;
    move.xclient.data.l[4] = 1; // from an application
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &move);
    return true;
}

std::optional<Event> X11Host::TranslateKey(const XKeyEvent& k)
{
    const bool press = k.type == KeyPress;
    const KeyCodes codes = KeyCodesOf(static_cast<int>(k.keycode) - kEvdevKeyCodeOffset);
    if (codes.virtualKey == 0)
        return std::nullopt;
    Event e = Stamped(press ? EventKind::KeyDown : EventKind::KeyUp, k.time);
    e.virtualKey = codes.virtualKey;
    e.scanCode = codes.scanCode;
    e.extendedKey = codes.extended;
    e.position = ScreenPoint(k.x_root, k.y_root);
    if (press)
    {
        // The character the active layout and shift level put on the key.
        KeySym keysym = NoSymbol;
        unsigned int consumed = 0;
        if (XkbLookupKeySym(m_display, static_cast<KeyCode>(k.keycode), k.state, &consumed,
                            &keysym) &&
            keysym != NoSymbol)
        {
            const char32_t c = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
            if (c >= 0x20 && c != 0x7F)
            {
                Event text = Stamped(EventKind::Text, k.time);
                EncodeUtf8(c, text.text);
                m_pending.push_back(text);
            }
        }
    }
    return e;
}

std::optional<Event> X11Host::TranslateFocus(const XFocusChangeEvent& f, Surface& s)
{
    // Grabs (the program's own for its menus, the window manager's for its
    // keys) move no focus; nor does the pointer's wandering.
    if (f.mode == NotifyGrab || f.mode == NotifyUngrab || f.detail == NotifyPointer ||
        f.detail == NotifyInferior || s.role == SurfaceRole::Popup)
        return std::nullopt;
    if (f.type == FocusOut && XEventsQueued(m_display, QueuedAfterReading) > 0)
    {
        // The keyboard going straight to another window of the program
        // leaves the program active: only that window's FocusIn counts.
        XEvent next;
        XPeekEvent(m_display, &next);
        if (next.type == FocusIn && FindWindow(next.xfocus.window) != nullptr)
            return std::nullopt;
    }
    Event e = Stamped(f.type == FocusIn ? kFocusInEvent : kFocusOutEvent, CurrentTime);
    e.surface = s.id;
    return e;
}

std::optional<Event> X11Host::TranslateConfigure(const XConfigureEvent& c, Surface& s)
{
    // Without a manager only the window system moves its windows, and the
    // server's word on an earlier move must not undo a later one. With one,
    // the manager says where it put the window by a synthetic event in root
    // coordinates, or the frame's move shows in a real one.
    int x = c.x;
    int y = c.y;
    if (!c.send_event)
    {
        if (!s.reparented)
            return std::nullopt;
        ::Window child = 0;
        if (!XTranslateCoordinates(m_display, s.window, DefaultRootWindow(m_display), 0, 0, &x, &y,
                                   &child))
            return std::nullopt;
    }
    const Point at = ScreenPoint(x, y);
    if (s.minimized || (at.x == s.rect.left && at.y == s.rect.top))
        return std::nullopt;
    s.rect = {at.x, at.y, at.x + (s.rect.right - s.rect.left), at.y + (s.rect.bottom - s.rect.top)};
    Event e = Stamped(EventKind::Moved, CurrentTime);
    e.surface = s.id;
    e.position = at;
    return e;
}

std::optional<Event> X11Host::TranslateClientMessage(const XClientMessageEvent& m, Surface& s)
{
    if (m.message_type != AtomOf(kWmProtocols) || m.format != 32)
        return std::nullopt;
    const auto protocol = static_cast<::Atom>(m.data.l[0]);
    if (protocol == AtomOf(kNetWmPing))
    {
        // Still answering: the manager's ping goes back to the root.
        XEvent reply{};
        reply.xclient = m;
        reply.xclient.window = DefaultRootWindow(m_display);
        XSendEvent(m_display, reply.xclient.window, False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &reply);
        return std::nullopt;
    }
    if (protocol != AtomOf(kWmDeleteWindow))
        return std::nullopt;
    Event e = Stamped(EventKind::Close, static_cast<::Time>(m.data.l[1]));
    e.surface = s.id;
    return e;
}

// Only the latest of a run of moves counts.
std::optional<Event> X11Host::TranslateMotion(XEvent& e)
{
    while (XEventsQueued(m_display, QueuedAlready) > 0)
    {
        XEvent next;
        XPeekEvent(m_display, &next);
        if (next.type != MotionNotify)
            break;
        XNextEvent(m_display, &e);
    }
    Event out = Stamped(EventKind::MouseMove, e.xmotion.time);
    out.position = ScreenPoint(e.xmotion.x_root, e.xmotion.y_root);
    return out;
}

std::optional<Event> X11Host::NoteReparented(const XReparentEvent& r, Surface& s)
{
    s.reparented = r.parent != DefaultRootWindow(m_display);
    return std::nullopt;
}

std::optional<Event> X11Host::NoteMapped(Surface& s)
{
    s.mapped = true;
    if (m_active == s.id)
        GiveKeyboard(s);
    if (!s.minimized || !s.shown)
        return std::nullopt;
    // Restored from outside: the taskbar, or a tool mapping it.
    return NoteMinimized(s, false);
}

std::optional<Event> X11Host::NoteUnmapped(Surface& s)
{
    s.mapped = false;
    return NoteIconified(s);
}

std::optional<Event> X11Host::NoteProperty(const XPropertyEvent& p, Surface& s)
{
    return p.atom == AtomOf(kWmState) ? NoteIconified(s) : std::nullopt;
}

std::optional<Event> X11Host::Translate(XEvent& e)
{
    if (HandleSelectionEvent(e))
        return std::nullopt;
    Surface* s = FindWindow(e.xany.window);
    if (s == nullptr)
        return std::nullopt;
    // clang-format off
    switch (e.type)
    {
    case MotionNotify:    return TranslateMotion(e);
    case ButtonPress:
    case ButtonRelease:   return TranslateButton(e.xbutton, *s);
    case KeyPress:
    case KeyRelease:      return TranslateKey(e.xkey);
    case FocusIn:
    case FocusOut:        return TranslateFocus(e.xfocus, *s);
    case ConfigureNotify: return TranslateConfigure(e.xconfigure, *s);
    case ReparentNotify:  return NoteReparented(e.xreparent, *s);
    case ClientMessage:   return TranslateClientMessage(e.xclient, *s);
    case MapNotify:       return NoteMapped(*s);
    case UnmapNotify:     return NoteUnmapped(*s);
    case PropertyNotify:  return NoteProperty(e.xproperty, *s);
    default:              return std::nullopt;
    }
    // clang-format on
}

// A window manager iconifies a window by marking it so (WM_STATE) and
// unmapping it, in either order; a manager that starts after the program
// unmaps and maps each window to put it in its frame, which is no iconify.
std::optional<Event> X11Host::NoteIconified(Surface& s)
{
    if (!s.shown || s.minimized || s.role == SurfaceRole::Popup || !Iconic(s))
        return std::nullopt;
    return NoteMinimized(s, true);
}

// Minimized or restored from outside: the host keeps the window as it now is
// (a minimized one is not mapped again), and the window system hears of it.
Event X11Host::NoteMinimized(Surface& s, bool minimized)
{
    s.minimized = minimized;
    s.mapAsked = !minimized;
    Event out = Stamped(minimized ? EventKind::Minimize : EventKind::Restore, CurrentTime);
    out.surface = s.id;
    return out;
}

bool X11Host::Iconic(const Surface& s)
{
    constexpr long kIconicState = 3;
    ::Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, s.window, AtomOf(kWmState), 0, 2, False, AtomOf(kWmState),
                           &type, &format, &count, &after, &data) != Success ||
        data == nullptr)
        return false;
    const bool iconic =
        format == 32 && count >= 1 && reinterpret_cast<const long*>(data)[0] == kIconicState;
    XFree(data);
    return iconic;
}

// Waits until the display has input or a signal asks for the end; false
// when the time ran out. What came is read into Xlib's queue, unless it is
// the end of the connection: then the display is lost, and Xlib, which
// cannot go on from a broken connection, is not called to read it. Shown
// windows are mapped only when the window system really waits, by when it
// has presented their pixels; a look at the queue (0) maps nothing.
bool X11Host::WaitForDisplay(int timeoutMs)
{
    if (timeoutMs != 0)
        MapShownSurfaces();
    // Sending what is buffered may read events in, which poll would not see.
    XFlush(m_display);
    if (XEventsQueued(m_display, QueuedAlready) > 0)
        return true;
    return PollDisplay(timeoutMs);
}

bool X11Host::PollDisplay(int timeoutMs)
{
    XFlush(m_display);
    const int connection = ConnectionNumber(m_display);
    pollfd watched[2] = {{connection, POLLIN, 0}, {EndSignalPipe(), POLLIN, 0}};
    const int ready = poll(watched, EndSignalPipe() >= 0 ? 2 : 1, timeoutMs);
    if (ready <= 0)
        return false;
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
    {
        char next = 0;
        const ssize_t peeked = recv(connection, &next, 1, MSG_PEEK | MSG_DONTWAIT);
        if (peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EINTR))
            LoseDisplay();
        else
            XEventsQueued(m_display, QueuedAfterReading);
    }
    if ((watched[1].revents & POLLIN) != 0 && TakeEndRequest())
        BeginEnding();
    return true;
}

// The open windows close from the top down, each as if the user had asked
// its window manager to close it, so every box ends as Cancel and the
// program ends as it does after Exit, storing what it stores then.
void X11Host::BeginEnding()
{
    if (m_ending)
        EndAtOnce();
    m_ending = true;
    // Before any window shows, or after the last, there is nothing to close.
    if (!CloseTopSurface())
        EndAtOnce();
}

bool X11Host::CloseTopSurface()
{
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        if (const Surface* s = Find(*it); s != nullptr && s->shown && s->role != SurfaceRole::Popup)
        {
            Event e = Stamped(EventKind::Close, CurrentTime);
            e.surface = s->id;
            m_pending.push_back(e);
            return true;
        }
    return false;
}

std::optional<Event> X11Host::WaitEvent(std::uint32_t timeoutMs)
{
    const std::uint32_t start = Milliseconds();
    for (;;)
    {
        if (!m_pending.empty())
        {
            const Event e = m_pending.front();
            m_pending.pop_front();
            return e;
        }
        if (!Connected())
        {
            // The display has gone: no input will come, as with the
            // built-in host.
            const std::uint32_t step = timeoutMs == kWaitForever ? 1000u : timeoutMs;
            std::this_thread::sleep_for(std::chrono::milliseconds(step));
            return std::nullopt;
        }
        if (XEventsQueued(m_display, QueuedAlready) > 0)
        {
            XEvent e;
            XNextEvent(m_display, &e);
            if (auto translated = Translate(e))
                m_pending.push_front(*translated);
            continue;
        }
        int wait = -1;
        if (timeoutMs != kWaitForever)
            wait = static_cast<int>(timeoutMs - std::min(timeoutMs, Milliseconds() - start));
        if (!WaitForDisplay(wait) && wait == 0)
            return std::nullopt;
    }
}

} // namespace orva::host
