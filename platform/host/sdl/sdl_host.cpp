// The SDL host's windows: opening the display, making, placing, stacking and
// showing one SDL window per surface, and presenting changed pixels.
#include "sdl_host.h"

#include "magnifier.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace orva::host
{
namespace
{

// The window system's texts are in the ANSI code page; its ASCII and Latin-1
// part is what a title needs, so each byte stands for its own code point.
std::string Utf8FromAnsi(std::string_view text)
{
    std::string out;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c;
        else
        {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

Uint32 WindowFlags(SurfaceRole role)
{
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (role != SurfaceRole::Main)
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    if (role == SurfaceRole::Popup)
        flags |= SDL_WINDOW_POPUP_MENU;
    return flags;
}

XErrorHandler g_nextX11ErrorHandler = nullptr;

// SDL 2.26 wakes its own event wait by sending a message, over a second
// connection, to its newest window. When that window (a menu, a box) is
// destroyed before the server delivers the message, the server answers
// BadWindow, and Xlib's default handler would end the program over a message
// nobody needed. Every other error goes on to the handler SDL installed.
int IgnoreLostWakeUps(::Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return g_nextX11ErrorHandler != nullptr ? g_nextX11ErrorHandler(display, error) : 0;
}

// Opens the display for a desktop program; what went wrong, or nothing.
std::string OpenDisplay(const std::string& programName)
{
    // Ctrl+C ends the program as any other, the screen saver is left alone,
    // the compositor keeps working, no GL context is made for plain pixels,
    // and closing the last window is the window system's business (it gets
    // the close request).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, programName.c_str());
    // The desktop the session names, never a screen in memory that SDL
    // would fall back to; SDL_VIDEODRIVER in the environment still decides.
    const char* x11 = Variable("DISPLAY");
    const char* wayland = Variable("WAYLAND_DISPLAY");
    const char* driver = Variable("SDL_VIDEODRIVER");
    if (x11 == nullptr && wayland == nullptr && driver == nullptr)
        return "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 != nullptr ? "x11" : "wayland");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        const std::string named = driver != nullptr ? std::string("SDL_VIDEODRIVER=") + driver
                                  : x11 != nullptr  ? std::string("DISPLAY=") + x11
                                                    : std::string("WAYLAND_DISPLAY=") + wayland;
        return "cannot open a display (" + named + "): " + SDL_GetError();
    }
    const char* chosen = SDL_GetCurrentVideoDriver();
    if (chosen != nullptr && std::string_view(chosen) == "x11")
        g_nextX11ErrorHandler = XSetErrorHandler(IgnoreLostWakeUps);
    // Characters come from the window system's keyboard layout, not from an
    // input method.
    SDL_StopTextInput();
    return {};
}

} // namespace

SdlHost::SdlHost(std::string programName, int magnification)
    : m_programName(std::move(programName)), m_magnification(magnification)
{
}

// The display stays open for the process's end to close. SDL 2.26 wakes its
// own event wait with messages to one of the program's windows over a second
// connection, and one of them may still be on its way to a window already
// destroyed; closing the display would read the server's error about it and
// end the program through Xlib's error handler, failing at its very last step.
SdlHost::~SdlHost()
{
    for (auto& [id, surface] : m_surfaces)
        SDL_DestroyWindow(surface->window);
    m_surfaces.clear();
}

void SdlHost::Fail(const std::string& what) const
{
    if (!m_failed)
        std::fprintf(stderr, "%s: %s\n", m_programName.c_str(), what.c_str());
    m_failed = true;
}

bool SdlHost::DisplayOpen() const
{
    if (m_display == Display::Unopened)
    {
        const std::string failure = OpenDisplay(m_programName);
        m_display = failure.empty() ? Display::Open : Display::Failed;
        if (!failure.empty())
            Fail(failure);
    }
    return m_display == Display::Open;
}

Size SdlHost::ScreenSize() const
{
    SDL_DisplayMode mode{};
    if (!DisplayOpen() || SDL_GetCurrentDisplayMode(0, &mode) != 0)
        return {1024, 768};
    return {mode.w / m_magnification, mode.h / m_magnification};
}

std::uint32_t SdlHost::Milliseconds() const
{
    return SDL_GetTicks();
}

SdlHost::Surface* SdlHost::Find(SurfaceId id)
{
    const auto it = m_surfaces.find(id);
    return it != m_surfaces.end() ? it->second.get() : nullptr;
}

SdlHost::Surface* SdlHost::FindWindow(std::uint32_t windowId)
{
    for (auto& [id, surface] : m_surfaces)
        if (SDL_GetWindowID(surface->window) == windowId)
            return surface.get();
    return nullptr;
}

SurfaceId SdlHost::CreateSurface(const Rect& screenRect, SurfaceRole role, SurfaceId owner)
{
    if (!DisplayOpen())
        return kNoSurface;
    const int m = m_magnification;
    const int width = std::max(1, screenRect.right - screenRect.left);
    const int height = std::max(1, screenRect.bottom - screenRect.top);
    SDL_Window* window = SDL_CreateWindow("", screenRect.left * m, screenRect.top * m, width * m,
                                          height * m, WindowFlags(role));
    if (window == nullptr)
    {
        Fail(std::string("cannot create a window: ") + SDL_GetError());
        return kNoSurface;
    }
    auto surface = std::make_unique<Surface>();
    surface->id = m_next++;
    surface->window = window;
    surface->role = role;
    surface->owner = owner;
    surface->magnification = m;
    surface->rect = screenRect;
    if (role != SurfaceRole::Popup)
        SDL_SetWindowHitTest(window, &SdlHost::HitTest, surface.get());
    if (const Surface* o = Find(owner); o != nullptr && role == SurfaceRole::Owned)
        SDL_SetWindowModalFor(window, o->window);
    const SurfaceId id = surface->id;
    m_surfaces.emplace(id, std::move(surface));
    return id;
}

void SdlHost::DestroySurface(SurfaceId id)
{
    const auto it = m_surfaces.find(id);
    if (it == m_surfaces.end())
        return;
    SDL_DestroyWindow(it->second->window);
    m_surfaces.erase(it);
    std::erase(m_order, id);
    if (m_raised == id)
        m_raised = kNoSurface;
    RaiseTopmost();
}

void SdlHost::MoveSurface(SurfaceId id, const Rect& screenRect)
{
    Surface* s = Find(id);
    if (s == nullptr)
        return;
    const Rect was = s->rect;
    s->rect = screenRect;
    const int m = m_magnification;
    const int width = std::max(1, screenRect.right - screenRect.left);
    const int height = std::max(1, screenRect.bottom - screenRect.top);
    if (width != was.right - was.left || height != was.bottom - was.top)
        SDL_SetWindowSize(s->window, width * m, height * m);
    if (screenRect.left != was.left || screenRect.top != was.top)
        SDL_SetWindowPosition(s->window, screenRect.left * m, screenRect.top * m);
}

void SdlHost::ShowSurface(SurfaceId id, bool shown)
{
    Surface* s = Find(id);
    if (s == nullptr || s->shown == shown)
        return;
    s->shown = shown;
    if (shown)
        SDL_ShowWindow(s->window);
    else
        SDL_HideWindow(s->window);
    RaiseTopmost();
}

void SdlHost::MinimizeSurface(SurfaceId id, bool minimized)
{
    Surface* s = Find(id);
    if (s == nullptr || s->minimized == minimized)
        return;
    s->minimized = minimized;
    if (minimized)
        SDL_MinimizeWindow(s->window);
    else
        SDL_RestoreWindow(s->window);
    RaiseTopmost();
}

void SdlHost::StackSurfaces(std::span<const SurfaceId> bottomToTop)
{
    m_order.assign(bottomToTop.begin(), bottomToTop.end());
    RaiseTopmost();
}

// The window system's topmost window is the one it made active: the desktop
// raises it too, which also gives it the keyboard. Popup menus are never
// raised: they show above everything and leave the keyboard where it is.
void SdlHost::RaiseTopmost()
{
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
    {
        Surface* s = Find(*it);
        if (s == nullptr || !s->shown || s->minimized || s->role == SurfaceRole::Popup)
            continue;
        if (s->id != m_raised)
        {
            m_raised = s->id;
            SDL_RaiseWindow(s->window);
        }
        return;
    }
}

void SdlHost::SetSurfaceTitle(SurfaceId id, std::string_view title)
{
    if (Surface* s = Find(id))
        SDL_SetWindowTitle(s->window, Utf8FromAnsi(title).c_str());
}

void SdlHost::SetSurfaceIcon(SurfaceId id, const PixelView& icon)
{
    Surface* s = Find(id);
    if (s == nullptr || s->role == SurfaceRole::Popup || icon.width <= 0 || icon.height <= 0 ||
        icon.pixels.size() <
            static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height))
        return;
    std::vector<std::uint32_t> copy(icon.pixels.begin(), icon.pixels.end());
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        copy.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGB888);
    if (picture == nullptr)
        return;
    SDL_SetWindowIcon(s->window, picture);
    SDL_FreeSurface(picture);
}

void SdlHost::Present(SurfaceId id, const PixelView& pixels, std::span<const Rect> changed)
{
    Surface* s = Find(id);
    if (s == nullptr || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.pixels.size() <
            static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height))
        return;
    SDL_Surface* target = SDL_GetWindowSurface(s->window);
    if (target == nullptr)
        return;
    const int m = m_magnification;
    // A new window surface (the first, or one made after a resize) holds
    // nothing yet: it gets every pixel.
    const Rect whole{0, 0, pixels.width, pixels.height};
    const std::span<const Rect> areas =
        target != s->presentedTo ? std::span<const Rect>(&whole, 1) : changed;
    s->presentedTo = target;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)
        return;
    // The window surface may lag behind a resize; draw what fits.
    const int shownWidth = std::min(pixels.width, target->w / m);
    const int shownHeight = std::min(pixels.height, target->h / m);
    std::vector<SDL_Rect> sent;
    for (const Rect& area : areas)
    {
        const Rect clip{std::max(0, area.left), std::max(0, area.top),
                        std::min(shownWidth, area.right), std::min(shownHeight, area.bottom)};
        if (clip.right <= clip.left || clip.bottom <= clip.top)
            continue;
        const int w = (clip.right - clip.left) * m;
        const int h = (clip.bottom - clip.top) * m;
        s->scratch.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        Magnify(pixels, clip, m, s->scratch, w);
        auto* to = static_cast<Uint8*>(target->pixels) + clip.top * m * target->pitch +
                   clip.left * m * target->format->BytesPerPixel;
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, s->scratch.data(), w * 4,
                          target->format->format, to, target->pitch);
        sent.push_back({clip.left * m, clip.top * m, w, h});
    }
    if (SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
    if (!sent.empty())
        SDL_UpdateWindowSurfaceRects(s->window, sent.data(), static_cast<int>(sent.size()));
}

} // namespace orva::host
