// The X host's display and windows: opening the display, making, placing,
// stacking, showing and activating one X window per surface.
#include "x11_host.h"

#include "end_signals.h"
#include "latin1_text.h"
#include "magnifier.h"
#include "open_watchdog.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace orva::host
{
namespace
{

// The names the server knows the atoms by, in the order of X11Host::AtomName.
#define ORVA_X11_ATOM_NAME(name, text) text,
constexpr const char* kAtomNames[] = {ORVA_X11_ATOMS(ORVA_X11_ATOM_NAME)};
#undef ORVA_X11_ATOM_NAME

// Errors about windows already gone (a box destroyed while a request about
// it was on its way) are no reason to end the program, as Xlib's default
// handler would.
int IgnoreErrors(::Display*, XErrorEvent*)
{
    return 0;
}

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// The host whose display Xlib may find broken in the middle of a call.
X11Host* g_open = nullptr;

} // namespace

X11Host::X11Host(std::string programName) : m_programName(std::move(programName))
{
    WatchEndSignals();
}

X11Host::~X11Host()
{
    if (g_open == this)
        g_open = nullptr;
    if (!Connected())
        return;
    // An owner still sending pieces of a text pasted is not left waiting.
    FinishDraining(false);
    for (auto& [id, s] : m_surfaces)
    {
        XDestroyWindow(m_display, s->window);
        XFreePixmap(m_display, s->backing);
    }
    m_surfaces.clear();
    XCloseDisplay(m_display);
}

void X11Host::Say(const std::string& line) const
{
    std::fprintf(stderr, "%s: %s\n", m_programName.c_str(), line.c_str());
    std::fflush(stderr);
}

void X11Host::Fail(const std::string& what)
{
    if (!m_failed)
        Say(what);
    m_failed = true;
}

bool X11Host::Open()
{
    const char* name = Variable("DISPLAY");
    if (name == nullptr)
    {
        Fail("cannot open a display: DISPLAY is not set");
        return false;
    }
    m_displayName = name;
    const OpenWatchdog watchdog(m_programName + ": the display " + m_displayName +
                                " did not answer as an X server within " +
                                std::to_string(kOpenLimitSeconds) + " seconds");
    m_display = XOpenDisplay(name);
    if (m_display == nullptr)
    {
        Fail("cannot open the display " + m_displayName);
        return false;
    }
    g_open = this;
    XSetIOErrorHandler(OnConnectionBroken);
    XSetErrorHandler(IgnoreErrors);
    LearnDisplay();
    return true;
}

// What the host asks of the server once: its atoms, the keyboard's repeat,
// the screen's size and the magnification the desktop asks for.
void X11Host::LearnDisplay()
{
    XInternAtoms(m_display, const_cast<char**>(kAtomNames), kAtomCount, False, m_atoms);
    // A held key repeats as presses alone, so the window system sees its
    // repeat count rather than a release and a press each time.
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(m_display, True, &detectable);
    const int screen = DefaultScreen(m_display);
    m_desktop = {DisplayWidth(m_display, screen), DisplayHeight(m_display, screen)};
    const char* resources = XResourceManagerString(m_display);
    const std::string dpi = XftDpiOf(resources != nullptr ? resources : "");
    const Magnification m = MagnificationFrom(std::getenv("ORVA_SCALE"), std::getenv("GDK_SCALE"),
                                              dpi.empty() ? nullptr : dpi.c_str());
    m_magnification = m.factor;
    for (const std::string& note : m.notes)
        Say(note);
}

// Xlib found the connection broken in the middle of a call, which cannot go
// on (Xlib ends the process if this returns): the one line, and the end. A
// setting changed since the start is not stored; the server's going away
// while the host waits, the usual case, ends the program as Exit would.
int X11Host::OnConnectionBroken(::Display*)
{
    if (g_open != nullptr)
        g_open->Fail("lost the connection to the display " + g_open->m_displayName);
    std::_Exit(1);
}

// The server has gone (its connection ended) while the host waited. The
// windows went with it, so the program is ended as by a signal, its windows
// closed from the top down, storing what it stores on Exit; Xlib's record
// of the display is left alone, since closing it would talk to the server.
void X11Host::LoseDisplay()
{
    Fail("lost the connection to the display " + m_displayName);
    m_display = nullptr;
    const bool closing = m_ending;
    m_ending = true;
    if (!closing && !CloseTopSurface())
        std::_Exit(1);
}

bool X11Host::ManagerRunning() const
{
    return Connected() && XGetSelectionOwner(m_display, AtomOf(kWindowManagerSelection)) != None;
}

bool X11Host::ManagerSupports(AtomName atom) const
{
    if (!ManagerRunning())
        return false;
    ::Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), AtomOf(kNetSupported), 0, 4096,
                           False, XA_ATOM, &type, &format, &count, &after, &data) != Success ||
        data == nullptr)
        return false;
    const auto* atoms = reinterpret_cast<const ::Atom*>(data);
    const bool found = type == XA_ATOM && format == 32 &&
                       std::find(atoms, atoms + count, AtomOf(atom)) != atoms + count;
    XFree(data);
    return found;
}

// Until the first window settles the factor, the window system is told the
// whole screen, unmagnified: the first window is sized and placed against
// the most room it can get, never refused or pushed into a corner for a
// screen that the settled factor may yet make larger.
Size X11Host::ScreenSize() const
{
    const int m = m_magnificationFixed ? m_magnification : 1;
    return {m_desktop.width / m, m_desktop.height / m};
}

std::uint32_t X11Host::Milliseconds() const
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

X11Host::Surface* X11Host::Find(SurfaceId id)
{
    const auto it = m_surfaces.find(id);
    return it != m_surfaces.end() ? it->second.get() : nullptr;
}

X11Host::Surface* X11Host::FindWindow(::Window window)
{
    for (auto& [id, s] : m_surfaces)
        if (s->window == window)
            return s.get();
    return nullptr;
}

SurfaceId X11Host::CreateSurface(const Rect& screenRect, SurfaceRole role, SurfaceId owner)
{
    if (!Connected())
        return kNoSurface;
    const Size size{std::max(1, screenRect.right - screenRect.left),
                    std::max(1, screenRect.bottom - screenRect.top)};
    FixMagnification(size);
    const ::Window window = CreateXWindow(screenRect, size, role);
    if (window == 0)
    {
        Fail("cannot create a window");
        return kNoSurface;
    }
    // A signal now finds a window to close.
    CloseWindowsOnEndSignals();
    return AddSurface(window, screenRect, role, owner);
}

// The first window decides: a factor it would not fit the screen at is
// lowered. The window system asks for the screen's size again.
void X11Host::FixMagnification(Size firstWindow)
{
    if (m_magnificationFixed)
        return;
    m_magnificationFixed = true;
    const int fitting = FittingMagnification(m_magnification, firstWindow, m_desktop);
    if (fitting != m_magnification)
        Say("at magnification " + std::to_string(m_magnification) +
            " the window would not fit the " + std::to_string(m_desktop.width) + " x " +
            std::to_string(m_desktop.height) + " screen, so it is " +
            (fitting == 1 ? std::string("not magnified")
                          : "magnified " + std::to_string(fitting) + " times"));
    m_magnification = fitting;
}

// A popup menu is override-redirect: no manager places or frames it.
::Window X11Host::CreateXWindow(const Rect& screenRect, Size size, SurfaceRole role)
{
    const int m = m_magnification;
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(m_display, DefaultScreen(m_display));
    attributes.override_redirect = role == SurfaceRole::Popup ? True : False;
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | FocusChangeMask | StructureNotifyMask |
                            PropertyChangeMask;
    return XCreateWindow(m_display, DefaultRootWindow(m_display), screenRect.left * m,
                         screenRect.top * m, static_cast<unsigned>(size.width * m),
                         static_cast<unsigned>(size.height * m), 0, CopyFromParent, InputOutput,
                         CopyFromParent, CWBackPixel | CWOverrideRedirect | CWEventMask,
                         &attributes);
}

// The surface's record, its backing pixmap and what it tells the desktop.
SurfaceId X11Host::AddSurface(::Window window, const Rect& screenRect, SurfaceRole role,
                              SurfaceId owner)
{
    auto surface = std::make_unique<Surface>();
    surface->id = m_next++;
    surface->window = window;
    surface->role = role;
    surface->owner = owner;
    surface->rect = screenRect;
    ResizeBacking(*surface);
    SetRoleProperties(*surface, Find(owner));
    const SurfaceId id = surface->id;
    m_surfaces.emplace(id, std::move(surface));
    return id;
}

void X11Host::DestroySurface(SurfaceId id)
{
    const auto it = m_surfaces.find(id);
    if (it == m_surfaces.end())
        return;
    if (Connected())
    {
        XDestroyWindow(m_display, it->second->window);
        XFreePixmap(m_display, it->second->backing);
    }
    m_surfaces.erase(it);
    std::erase(m_order, id);
    if (m_active == id)
        m_active = kNoSurface;
    UpdatePopupGrab();
    if (m_ending)
        CloseTopSurface();
}

void X11Host::MoveSurface(SurfaceId id, const Rect& screenRect)
{
    Surface* s = Find(id);
    if (s == nullptr)
        return;
    const Rect was = s->rect;
    s->rect = screenRect;
    if (!Connected())
        return;
    const int m = m_magnification;
    const int width = std::max(1, screenRect.right - screenRect.left);
    const int height = std::max(1, screenRect.bottom - screenRect.top);
    if (width != was.right - was.left || height != was.bottom - was.top)
    {
        ResizeBacking(*s);
        SetSizeHints(*s);
        XMoveResizeWindow(m_display, s->window, screenRect.left * m, screenRect.top * m,
                          static_cast<unsigned>(width * m), static_cast<unsigned>(height * m));
    }
    else if (screenRect.left != was.left || screenRect.top != was.top)
        XMoveWindow(m_display, s->window, screenRect.left * m, screenRect.top * m);
}

// The window's pixels live at the server, as its background: exposures
// repaint from there without a round trip, and a resize keeps what fits.
void X11Host::ResizeBacking(Surface& s)
{
    const int m = m_magnification;
    const Size size{std::max(1, s.rect.right - s.rect.left) * m,
                    std::max(1, s.rect.bottom - s.rect.top) * m};
    if (s.backing != 0 && size.width == s.backingSize.width && size.height == s.backingSize.height)
        return;
    const int screen = DefaultScreen(m_display);
    const Pixmap next = XCreatePixmap(m_display, s.window, static_cast<unsigned>(size.width),
                                      static_cast<unsigned>(size.height),
                                      static_cast<unsigned>(DefaultDepth(m_display, screen)));
    GC gc = DefaultGC(m_display, screen);
    XSetForeground(m_display, gc, BlackPixel(m_display, screen));
    XFillRectangle(m_display, next, gc, 0, 0, static_cast<unsigned>(size.width),
                   static_cast<unsigned>(size.height));
    if (s.backing != 0)
    {
        XCopyArea(m_display, s.backing, next, gc, 0, 0,
                  static_cast<unsigned>(std::min(size.width, s.backingSize.width)),
                  static_cast<unsigned>(std::min(size.height, s.backingSize.height)), 0, 0);
        XFreePixmap(m_display, s.backing);
    }
    s.backing = next;
    s.backingSize = size;
    XSetWindowBackgroundPixmap(m_display, s.window, next);
}

void X11Host::ShowSurface(SurfaceId id, bool shown)
{
    Surface* s = Find(id);
    if (s == nullptr || s->shown == shown)
        return;
    s->shown = shown;
    if (shown || !Connected())
        return; // mapped once its first pixels are in, before the host waits
    s->mapAsked = false;
    if (s->role == SurfaceRole::Popup)
        XUnmapWindow(m_display, s->window);
    else
        XWithdrawWindow(m_display, s->window, DefaultScreen(m_display));
    UpdatePopupGrab();
}

// Windows are mapped with the pixels the window system presented already in
// their background, so none shows black first. Without a window manager a
// map takes effect at once: the new windows go into the window system's
// order and the active one takes the keyboard in the same flush.
void X11Host::MapShownSurfaces()
{
    bool mapped = false;
    bool mappedPopup = false;
    for (auto& [id, s] : m_surfaces)
    {
        if (!s->shown || s->minimized || s->mapAsked)
            continue;
        s->mapAsked = true;
        mapped = true;
        if (s->role == SurfaceRole::Popup)
        {
            XMapRaised(m_display, s->window);
            mappedPopup = true;
        }
        else
            XMapWindow(m_display, s->window);
    }
    if (!mapped)
        return;
    if (!ManagerRunning())
    {
        if (Surface* active = Find(m_active); active != nullptr && active->mapAsked)
            GiveKeyboard(*active);
        else
            Restack();
    }
    if (mappedPopup)
        UpdatePopupGrab();
}

void X11Host::MinimizeSurface(SurfaceId id, bool minimized)
{
    Surface* s = Find(id);
    if (s == nullptr || s->minimized == minimized || s->role == SurfaceRole::Popup)
        return;
    s->minimized = minimized;
    if (!minimized || !s->shown || !Connected())
        return; // a restored window is mapped again before the host waits
    s->mapAsked = false;
    if (ManagerRunning())
        XIconifyWindow(m_display, s->window, DefaultScreen(m_display));
    else
        XUnmapWindow(m_display, s->window); // no one to keep an icon: the window goes
}

void X11Host::StackSurfaces(std::span<const SurfaceId> bottomToTop)
{
    m_order.assign(bottomToTop.begin(), bottomToTop.end());
    Restack();
}

// Without a window manager the host keeps the window system's order itself;
// with one, boxes stay above their owners by being transient, and only the
// popup menus, which no manager handles, are raised here.
void X11Host::Restack()
{
    if (!Connected())
        return;
    const bool managed = ManagerRunning();
    std::vector<::Window> topFirst;
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        if (const Surface* s = Find(*it); s != nullptr && s->mapAsked)
            if (!managed || s->role == SurfaceRole::Popup)
                topFirst.push_back(s->window);
    if (managed)
        for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it)
            XRaiseWindow(m_display, *it);
    else if (!topFirst.empty())
    {
        XRaiseWindow(m_display, topFirst.front());
        XRestackWindows(m_display, topFirst.data(), static_cast<int>(topFirst.size()));
    }
}

void X11Host::ActivateSurface(SurfaceId id)
{
    Surface* s = Find(id);
    if (s == nullptr || s->role == SurfaceRole::Popup)
        return; // no focus moves to a menu
    m_active = id;
    if (s->mapped && Connected())
        GiveKeyboard(*s);
    // else when the server has mapped it
}

// Asks the window manager to activate the window, as an application does; or,
// with no manager, raises it and gives it the keyboard directly.
void X11Host::GiveKeyboard(Surface& s)
{
    if (ManagerRunning())
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = s.window;
        e.xclient.message_type = AtomOf(kNetActiveWindow);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 1; // from an application
        e.xclient.data.l[1] = static_cast<long>(m_serverTime);
        const Surface* owner = Find(s.owner);
        e.xclient.data.l[2] = owner != nullptr ? static_cast<long>(owner->window) : 0;
        XSendEvent(m_display, DefaultRootWindow(m_display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &e);
        return;
    }
    Restack();
    XSetInputFocus(m_display, s.window, RevertToParent, CurrentTime);
}

// While a popup menu shows, the pointer and the keyboard are the program's,
// as the real system's menus capture input: a click anywhere comes to the
// menu loop, which closes the menu. Events keep going to the program's own
// windows as usual (owner events).
void X11Host::UpdatePopupGrab()
{
    if (!Connected())
        return;
    const Surface* popup = nullptr;
    for (auto& [id, s] : m_surfaces)
        if (s->role == SurfaceRole::Popup && s->shown)
            popup = s.get();
    if (popup != nullptr && !m_grabbing)
    {
        constexpr unsigned kEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
        // A key binding of the window manager may hold the keyboard for a
        // moment after the key that opened the menu.
        for (int attempt = 0; attempt < 20; ++attempt)
        {
            const int pointer = XGrabPointer(m_display, popup->window, True, kEvents, GrabModeAsync,
                                             GrabModeAsync, None, None, CurrentTime);
            const int keyboard = XGrabKeyboard(m_display, popup->window, True, GrabModeAsync,
                                               GrabModeAsync, CurrentTime);
            if (pointer == GrabSuccess && keyboard == GrabSuccess)
                break;
            XUngrabPointer(m_display, CurrentTime);
            XUngrabKeyboard(m_display, CurrentTime);
            struct timespec pause
            {
                0, 5'000'000
            };
            nanosleep(&pause, nullptr);
        }
        m_grabbing = true;
    }
    else if (popup == nullptr && m_grabbing)
    {
        XUngrabPointer(m_display, CurrentTime);
        XUngrabKeyboard(m_display, CurrentTime);
        m_grabbing = false;
    }
}

void X11Host::SetSurfaceTitle(SurfaceId id, std::string_view title)
{
    Surface* s = Find(id);
    if (s == nullptr || !Connected())
        return;
    // The window system's texts are in the ANSI code page; its ASCII and
    // Latin-1 part is what a title needs, so each byte stands for its own
    // code point: WM_NAME is Latin-1, _NET_WM_NAME the same in UTF-8.
    const std::string latin1(title);
    const std::string utf8 = Utf8FromLatin1(title);
    XChangeProperty(m_display, s->window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()),
                    static_cast<int>(latin1.size()));
    XChangeProperty(m_display, s->window, AtomOf(kNetWmName), AtomOf(kUtf8String), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
}

void X11Host::SetSurfaceIcon(SurfaceId id, const PixelView& icon)
{
    Surface* s = Find(id);
    if (s == nullptr || s->role == SurfaceRole::Popup || icon.width <= 0 ||
        icon.width != icon.height ||
        icon.pixels.size() <
            static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height))
        return;
    // _NET_WM_ICON: width, height, then ARGB pixels, each a CARDINAL, which
    // Xlib passes as a long.
    std::vector<unsigned long>& picture = s->icons[icon.width];
    picture.assign(
        {static_cast<unsigned long>(icon.width), static_cast<unsigned long>(icon.height)});
    for (std::size_t i = 0; i < static_cast<std::size_t>(icon.width * icon.height); ++i)
        picture.push_back(icon.pixels[i]);
    SetIconProperty(*s);
}

} // namespace orva::host
