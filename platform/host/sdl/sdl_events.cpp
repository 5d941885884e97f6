// The SDL host's input: SDL events turned into the window system's, at the
// edge. Mouse positions become the window system's screen pixels through
// the window they came in and the magnification; keys become virtual keys
// and scan codes; the window manager's requests (close, minimize, restore,
// focus, moves by the caption) become surface events. Double clicks are left
// to the window system, which times them itself.
#include "sdl_host.h"

#include "key_codes.h"
#include "magnifier.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

namespace orva::host
{
namespace
{

// The key table is indexed by USB HID usages; SDL's scancodes are those.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_1 == 30 && SDL_SCANCODE_RETURN == 40 &&
              SDL_SCANCODE_F1 == 58 && SDL_SCANCODE_KP_1 == 89 && SDL_SCANCODE_LCTRL == 224 &&
              SDL_SCANCODE_RGUI == 231);

std::optional<MouseButton> ButtonOf(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

Event Stamped(EventKind kind, Uint32 timestamp)
{
    Event e;
    e.kind = kind;
    e.time = timestamp;
    return e;
}

} // namespace

Point SdlHost::ScreenPoint(std::uint32_t windowId, int x, int y)
{
    if (const Surface* s = FindWindow(windowId))
        m_pointer = {s->rect.left + Unmagnified(x, s->magnification),
                     s->rect.top + Unmagnified(y, s->magnification)};
    return m_pointer;
}

SDL_HitTestResult SdlHost::HitTest(SDL_Window*, const SDL_Point* area, void* data)
{
    const auto* s = static_cast<const Surface*>(data);
    const Point screen{s->rect.left + Unmagnified(area->x, s->magnification),
                       s->rect.top + Unmagnified(area->y, s->magnification)};
    return SurfaceAreaAt(s->id, screen) == SurfaceArea::Caption ? SDL_HITTEST_DRAGGABLE
                                                                : SDL_HITTEST_NORMAL;
}

std::optional<Event> SdlHost::TranslateWindowEvent(const SDL_WindowEvent& w)
{
    Surface* s = FindWindow(w.windowID);
    if (s == nullptr)
        return std::nullopt;
    const auto about = [&](EventKind kind)
    {
        Event e = Stamped(kind, w.timestamp);
        e.surface = s->id;
        return e;
    };
    switch (w.event)
    {
    case SDL_WINDOWEVENT_EXPOSED:
        // The window surface still holds everything presented.
        if (s->presentedTo != nullptr)
            SDL_UpdateWindowSurface(s->window);
        return std::nullopt;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        s->presentedTo = nullptr;
        return std::nullopt;
    default:
        break;
    }
    // SDL hands the keyboard to a popup menu while it shows; to the window
    // system the window beneath keeps it, and loses it only when it goes
    // to no window of ours.
    SDL_Window* focused = SDL_GetKeyboardFocus();
    const Surface* focus = focused != nullptr ? FindWindow(SDL_GetWindowID(focused)) : nullptr;
    const bool toPopup = focus != nullptr && focus->role == SurfaceRole::Popup;
    if (s->role == SurfaceRole::Popup)
    {
        if (w.event != SDL_WINDOWEVENT_FOCUS_LOST || focus != nullptr || Find(s->owner) == nullptr)
            return std::nullopt; // never closed or moved by the desktop
        Event e = Stamped(EventKind::FocusOut, w.timestamp);
        e.surface = s->owner;
        return e;
    }
    switch (w.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        return about(EventKind::Close);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return about(EventKind::FocusIn);
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (toPopup)
            return std::nullopt;
        return about(EventKind::FocusOut);
    case SDL_WINDOWEVENT_MINIMIZED:
        // What the window system asked for itself comes back here too.
        if (s->minimized)
            return std::nullopt;
        s->minimized = true;
        return about(EventKind::Minimize);
    case SDL_WINDOWEVENT_RESTORED:
        if (!s->minimized)
            return std::nullopt;
        s->minimized = false;
        return about(EventKind::Restore);
    case SDL_WINDOWEVENT_MOVED:
    {
        const Point at{Unmagnified(w.data1, s->magnification),
                       Unmagnified(w.data2, s->magnification)};
        if (s->minimized || (at.x == s->rect.left && at.y == s->rect.top))
            return std::nullopt;
        s->rect = {at.x, at.y, at.x + (s->rect.right - s->rect.left),
                   at.y + (s->rect.bottom - s->rect.top)};
        Event e = about(EventKind::Moved);
        e.position = at;
        return e;
    }
    default:
        return std::nullopt;
    }
}

std::optional<Event> SdlHost::Translate(const SDL_Event& e)
{
    switch (e.type)
    {
    case SDL_MOUSEMOTION:
    {
        Event out = Stamped(EventKind::MouseMove, e.motion.timestamp);
        out.position = ScreenPoint(e.motion.windowID, e.motion.x, e.motion.y);
        return out;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const auto button = ButtonOf(e.button.button);
        if (!button)
            return std::nullopt;
        Event out =
            Stamped(e.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp,
                    e.button.timestamp);
        out.button = *button;
        out.position = ScreenPoint(e.button.windowID, e.button.x, e.button.y);
        return out;
    }
    case SDL_MOUSEWHEEL:
    {
        const float steps =
            e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
        const int delta = static_cast<int>(std::lround(steps * 120.0f));
        if (delta == 0)
            return std::nullopt;
        Event out = Stamped(EventKind::MouseWheel, e.wheel.timestamp);
        out.wheelDelta = delta;
        out.position = ScreenPoint(e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY);
        return out;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const SDL_Keycode sym = e.key.keysym.sym;
        const char32_t character =
            sym > 0 && (sym & SDLK_SCANCODE_MASK) == 0 ? static_cast<char32_t>(sym) : U'\0';
        const KeyCodes codes = KeyCodesOf(e.key.keysym.scancode, character);
        if (codes.virtualKey == 0)
            return std::nullopt;
        Event out =
            Stamped(e.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp, e.key.timestamp);
        out.virtualKey = codes.virtualKey;
        out.scanCode = codes.scanCode;
        out.extendedKey = codes.extended;
        return out;
    }
    case SDL_WINDOWEVENT:
        return TranslateWindowEvent(e.window);
    default:
        return std::nullopt;
    }
}

std::optional<Event> SdlHost::WaitEvent(std::uint32_t timeoutMs)
{
    if (!DisplayOpen())
    {
        // No display: nothing will ever come, as with the built-in host.
        const std::uint32_t step = timeoutMs == kWaitForever ? 1000u : timeoutMs;
        std::this_thread::sleep_for(std::chrono::milliseconds(step));
        return std::nullopt;
    }
    const Uint32 start = SDL_GetTicks();
    for (;;)
    {
        SDL_Event e;
        int got = 0;
        if (timeoutMs == kWaitForever)
            got = SDL_WaitEvent(&e);
        else
        {
            const Uint32 spent = SDL_GetTicks() - start;
            got = spent >= timeoutMs
                      ? SDL_PollEvent(&e)
                      : SDL_WaitEventTimeout(
                            &e, static_cast<int>(std::min<Uint32>(timeoutMs - spent, INT_MAX)));
        }
        if (got == 0)
            return std::nullopt;
        if (auto translated = Translate(e))
            return translated;
    }
}

} // namespace orva::host
