// What each X window tells the desktop about itself: its class, process and
// machine, that it draws its own frame, its role (a normal window, a dialog
// transient for its owner and off the taskbar, a popup menu), the close
// request it takes, its fixed size at the position the window system gave,
// and its icons.
#include "x11_host.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace orva::host
{
namespace
{

// The Motif hints' layout: flags, functions, decorations, input mode, status.
constexpr long kMotifDecorationsFlag = 2;

void SetCardinals(::Display* d, ::Window w, ::Atom property, ::Atom type,
                  const std::vector<long>& values)
{
    XChangeProperty(d, w, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

} // namespace

void X11Host::SetRoleProperties(const Surface& s, const Surface* owner)
{
    SetClassHint(s);
    SetClientProperties(s);
    SetInputHints(s);
    SetUndecorated(s);
    SetWindowType(s, owner);
    SetProtocols(s);
    SetSizeHints(s);
}

// WM_CLASS: the instance as the program was started, the class the desktop
// entry's StartupWMClass names.
void X11Host::SetClassHint(const Surface& s)
{
    const char* resourceName = std::getenv("RESOURCE_NAME");
    std::string instance = resourceName != nullptr ? resourceName : m_programName;
    std::string className = "orvanume";
    XClassHint classHint{instance.data(), className.data()};
    XSetClassHint(m_display, s.window, &classHint);
}

// The machine and the process the window belongs to.
void X11Host::SetClientProperties(const Surface& s)
{
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) == 0)
    {
        char* list[] = {host};
        XTextProperty machine{};
        if (XStringListToTextProperty(list, 1, &machine) != 0)
        {
            XSetWMClientMachine(m_display, s.window, &machine);
            XFree(machine.value);
        }
    }
    SetCardinals(m_display, s.window, AtomOf(kNetWmPid), XA_CARDINAL,
                 {static_cast<long>(getpid())});
}

// The manager gives the keyboard to any window but a popup menu, which grabs
// it while it shows; every window starts in the normal state.
void X11Host::SetInputHints(const Surface& s)
{
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = s.role == SurfaceRole::Popup ? False : True;
    hints.initial_state = NormalState;
    XSetWMHints(m_display, s.window, &hints);
}

// The window system draws the frame and caption itself.
void X11Host::SetUndecorated(const Surface& s)
{
    SetCardinals(m_display, s.window, AtomOf(kMotifWmHints), AtomOf(kMotifWmHints),
                 {kMotifDecorationsFlag, 0, 0, 0, 0});
}

// A normal window, a dialog transient for its owner and off the taskbar, or a
// popup menu transient for its owner.
void X11Host::SetWindowType(const Surface& s, const Surface* owner)
{
    ::Display* d = m_display;
    const ::Window w = s.window;
    ::Atom type = AtomOf(kNetWmWindowTypeNormal);
    if (s.role == SurfaceRole::Owned)
        type = AtomOf(kNetWmWindowTypeDialog);
    else if (s.role == SurfaceRole::Popup)
        type = AtomOf(kNetWmWindowTypePopupMenu);
    SetCardinals(d, w, AtomOf(kNetWmWindowType), XA_ATOM, {static_cast<long>(type)});
    if (owner != nullptr && s.role != SurfaceRole::Main)
        XSetTransientForHint(d, w, owner->window);
    if (s.role == SurfaceRole::Owned)
        SetCardinals(d, w, AtomOf(kNetWmState), XA_ATOM,
                     {static_cast<long>(AtomOf(kNetWmStateSkipTaskbar))});
}

// The close request and the manager's ping, for every window but a menu.
void X11Host::SetProtocols(const Surface& s)
{
    if (s.role == SurfaceRole::Popup)
        return;
    ::Atom protocols[] = {AtomOf(kWmDeleteWindow), AtomOf(kNetWmPing)};
    XSetWMProtocols(m_display, s.window, protocols, 2);
}

// Placed where the window system says, at the size it says; the user does
// not resize it from the outside.
void X11Host::SetSizeHints(const Surface& s)
{
    const int m = m_magnification;
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr)
        return;
    hints->flags = USPosition | PPosition | PSize | PMinSize | PMaxSize;
    hints->x = s.rect.left * m;
    hints->y = s.rect.top * m;
    hints->width = hints->min_width = hints->max_width = (s.rect.right - s.rect.left) * m;
    hints->height = hints->min_height = hints->max_height = (s.rect.bottom - s.rect.top) * m;
    XSetWMNormalHints(m_display, s.window, hints);
    XFree(hints);
}

void X11Host::SetIconProperty(const Surface& s)
{
    if (!Connected())
        return;
    std::vector<unsigned long> all;
    for (const auto& [side, picture] : s.icons)
        all.insert(all.end(), picture.begin(), picture.end());
    XChangeProperty(m_display, s.window, AtomOf(kNetWmIcon), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(all.data()),
                    static_cast<int>(all.size()));
}

} // namespace orva::host
