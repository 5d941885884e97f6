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
    ::Display* d = m_display;
    const ::Window w = s.window;

    // WM_CLASS: the instance as the program was started, the class the
    // desktop entry's StartupWMClass names.
    const char* resourceName = std::getenv("RESOURCE_NAME");
    std::string instance = resourceName != nullptr ? resourceName : m_programName;
    std::string className = "orvanume";
    XClassHint classHint{instance.data(), className.data()};
    XSetClassHint(d, w, &classHint);

    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) == 0)
    {
        char* list[] = {host};
        XTextProperty machine{};
        if (XStringListToTextProperty(list, 1, &machine) != 0)
        {
            XSetWMClientMachine(d, w, &machine);
            XFree(machine.value);
        }
    }
    SetCardinals(d, w, AtomOf(kNetWmPid), XA_CARDINAL, {static_cast<long>(getpid())});

    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = s.role == SurfaceRole::Popup ? False : True;
    hints.initial_state = NormalState;
    XSetWMHints(d, w, &hints);

    // The window system draws the frame and caption itself.
    SetCardinals(d, w, AtomOf(kMotifWmHints), AtomOf(kMotifWmHints),
                 {kMotifDecorationsFlag, 0, 0, 0, 0});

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

    if (s.role != SurfaceRole::Popup)
    {
        ::Atom protocols[] = {AtomOf(kWmDeleteWindow), AtomOf(kNetWmPing)};
        XSetWMProtocols(d, w, protocols, 2);
    }
    SetSizeHints(s);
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
    std::vector<unsigned long> all;
    for (const auto& [side, picture] : s.icons)
        all.insert(all.end(), picture.begin(), picture.end());
    XChangeProperty(m_display, s.window, AtomOf(kNetWmIcon), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(all.data()),
                    static_cast<int>(all.size()));
}

} // namespace orva::host
