// The page's events into the running host's queue: the functions the page's
// handlers call (page/orvanume_page.js), exported by the link. Positions are
// the window system's screen pixels, times the page's milliseconds.
#include "key_code_names.h"
#include "web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

namespace orva::host
{
namespace
{

// The page's numbers for what happened to the mouse.
enum PageMouse : int
{
    kMove = 0,
    kDown = 1,
    kUp = 2,
    kWheel = 3,
};

Event Stamped(EventKind kind, double time)
{
    Event e;
    e.kind = kind;
    e.time = static_cast<std::uint32_t>(static_cast<std::uint64_t>(time));
    return e;
}

} // namespace
} // namespace orva::host

using namespace orva::host;

extern "C"
{

    EMSCRIPTEN_KEEPALIVE void orva_web_mouse(int what, int x, int y, int button, int wheelDelta,
                                             double time)
    {
        WebHost* host = RunningWebHost();
        if (host == nullptr || what < kMove || what > kWheel || button < 0 || button > 2)
            return;
        static constexpr EventKind kKinds[] = {EventKind::MouseMove, EventKind::MouseDown,
                                               EventKind::MouseUp, EventKind::MouseWheel};
        Event e = Stamped(kKinds[what], time);
        e.position = {x, y};
        e.button = static_cast<MouseButton>(button);
        e.wheelDelta = wheelDelta;
        host->Take(e);
    }

    // A key by its KeyboardEvent.code; `text` is the character the page's layout
    // puts on it (empty for none), taken with a press as the X host takes it.
    EMSCRIPTEN_KEEPALIVE void orva_web_key(int down, const char* code, const char* text,
                                           double time)
    {
        WebHost* host = RunningWebHost();
        if (host == nullptr || code == nullptr || text == nullptr)
            return;
        const KeyCodes codes = KeyCodesOfCodeName(code);
        if (codes.virtualKey == 0)
            return;
        Event e = Stamped(down != 0 ? EventKind::KeyDown : EventKind::KeyUp, time);
        e.virtualKey = codes.virtualKey;
        e.scanCode = codes.scanCode;
        e.extendedKey = codes.extended;
        host->Take(e);
        const std::size_t length = std::strlen(text);
        if (down != 0 && length > 0 && length < sizeof(e.text) &&
            static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7F)
        {
            Event typed = Stamped(EventKind::Text, time);
            std::memcpy(typed.text, text, length);
            host->Take(typed);
        }
    }

    // The page gained or lost the keyboard: the surface it was given to or taken from.
    EMSCRIPTEN_KEEPALIVE void orva_web_focus(int in, unsigned surface, double time)
    {
        if (WebHost* host = RunningWebHost())
        {
            Event e = Stamped(in != 0 ? EventKind::FocusIn : EventKind::FocusOut, time);
            e.surface = surface;
            host->Take(e);
        }
    }

    // A minimized window's button on the page's bar restores it.
    EMSCRIPTEN_KEEPALIVE void orva_web_restore(unsigned surface, double time)
    {
        if (WebHost* host = RunningWebHost())
        {
            Event e = Stamped(EventKind::Restore, time);
            e.surface = surface;
            host->Take(e);
        }
    }

    EMSCRIPTEN_KEEPALIVE void orva_web_end()
    {
        if (WebHost* host = RunningWebHost())
            host->RequestEnd();
    }

} // extern "C"
