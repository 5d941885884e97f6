// The headless host: memory surfaces composed over the desktop colour, and
// injected input queued as a real host's events would be.
#include "headless_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orva::host
{

HeadlessHost::HeadlessHost(Size screen) : m_screen(screen)
{
    // Each new headless host replaces whatever host was active, so the last one constructed wins.
    SetActiveHost(this);
}

HeadlessHost::~HeadlessHost()
{
    // The active host is cleared only if it is still this one. A host made active later stays
    // active.
    if (&ActiveHost() == this)
        SetActiveHost(nullptr);
}

SurfaceId HeadlessHost::CreateSurface(const Rect& screenRect, SurfaceRole role, SurfaceId owner)
{
    // Ids start at 1 and only grow, so none is kNoSurface (0) and none is used twice.
    const SurfaceId id = m_next++;
    StoredSurface s;
    s.state.id = id;
    s.state.role = role;
    s.state.owner = owner;
    s.state.rect = screenRect;
    // An inverted rect clamps to an empty surface. The zeroed pixels are the black that a new
    // surface starts with.
    s.width = std::max(0, screenRect.right - screenRect.left);
    s.height = std::max(0, screenRect.bottom - screenRect.top);
    s.pixels.assign(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height), 0);
    m_surfaces.emplace(id, std::move(s));
    // A new surface goes to the top of the stacking.
    m_order.push_back(id);
    return id;
}

void HeadlessHost::DestroySurface(SurfaceId surface)
{
    m_surfaces.erase(surface);
    if (m_active == surface)
        m_active = kNoSurface;
    // The surface leaves the stacking too. An unknown id changes nothing.
    m_order.erase(std::remove(m_order.begin(), m_order.end(), surface), m_order.end());
}

void HeadlessHost::MoveSurface(SurfaceId surface, const Rect& screenRect)
{
    // Only the rect changes here. The pixel buffer keeps its old size until a Present brings
    // pixels of the new size.
    if (auto it = m_surfaces.find(surface); it != m_surfaces.end())
        it->second.state.rect = screenRect;
}

void HeadlessHost::ShowSurface(SurfaceId surface, bool shown)
{
    if (auto it = m_surfaces.find(surface); it != m_surfaces.end())
        it->second.state.shown = shown;
}

void HeadlessHost::MinimizeSurface(SurfaceId surface, bool minimized)
{
    if (auto it = m_surfaces.find(surface); it != m_surfaces.end())
        it->second.state.minimized = minimized;
}

void HeadlessHost::StackSurfaces(std::span<const SurfaceId> bottomToTop)
{
    // Unknown ids are dropped. Known surfaces missing from the list leave m_order, so
    // ComposedScreen and Surfaces() no longer show them.
    std::vector<SurfaceId> order;
    for (SurfaceId id : bottomToTop)
        if (m_surfaces.count(id) != 0)
            order.push_back(id);
    m_order = std::move(order);
}

void HeadlessHost::ActivateSurface(SurfaceId surface)
{
    if (m_surfaces.count(surface) != 0)
        m_active = surface;
}

void HeadlessHost::SetSurfaceTitle(SurfaceId surface, std::string_view title)
{
    if (auto it = m_surfaces.find(surface); it != m_surfaces.end())
        it->second.state.title = std::string(title);
}

// Icons are accepted and dropped, because nothing here reads them back.
void HeadlessHost::SetSurfaceIcon(SurfaceId, const PixelView&) {}

void HeadlessHost::Present(SurfaceId surface, const PixelView& pixels,
                           std::span<const Rect> changed)
{
    auto it = m_surfaces.find(surface);
    // A buffer smaller than width × height pixels is refused as a whole: not even the present
    // count moves.
    if (it == m_surfaces.end() || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.pixels.size() <
            static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height))
        return;
    StoredSurface& s = it->second;
    if (s.width != pixels.width || s.height != pixels.height)
    {
        // A new size: keep the overlap of what was shown before.
        std::vector<std::uint32_t> resized(
            static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height), 0);
        // Only the top-left overlap is kept. Going from 100×50 to 80×60, rows 0–49 keep 80 pixels
        // each and rows 50–59 are black.
        for (int y = 0; y < std::min(s.height, pixels.height); ++y)
            std::copy_n(s.pixels.begin() + static_cast<std::ptrdiff_t>(y) * s.width,
                        std::min(s.width, pixels.width),
                        resized.begin() + static_cast<std::ptrdiff_t>(y) * pixels.width);
        s.pixels = std::move(resized);
        s.width = pixels.width;
        s.height = pixels.height;
    }
    // LastPresentedRects describes only the most recent Present.
    m_lastPresented.clear();
    for (const Rect& r : changed)
    {
        // Each rect is clipped to the surface: left −5, right 10 on a 100-wide surface becomes
        // 0..10. Rects left empty after clipping are skipped.
        const Rect c{std::max(0, r.left), std::max(0, r.top), std::min(s.width, r.right),
                     std::min(s.height, r.bottom)};
        if (c.right <= c.left || c.bottom <= c.top)
            continue;
        m_lastPresented.push_back(c);
        for (int y = c.top; y < c.bottom; ++y)
        {
            // The stored buffer now has the presented width, so one row offset serves both source
            // and destination.
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width);
            std::copy_n(pixels.pixels.begin() + static_cast<std::ptrdiff_t>(row + c.left),
                        c.right - c.left,
                        s.pixels.begin() + static_cast<std::ptrdiff_t>(row + c.left));
        }
    }
    // A Present with no changed rects is still counted.
    ++s.state.presents;
    ++m_presents;
}

std::optional<Event> HeadlessHost::WaitEvent(std::uint32_t timeoutMs)
{
    // A finite timeout with nothing queued moves the clock by the whole timeout and returns
    // nothing. Waiting 50 ms at 1000 leaves the clock at 1050, so timed code sees time pass
    // without real waiting. A timeout of 0 only polls.
    if (m_events.empty() && timeoutMs != 0)
    {
        if (timeoutMs != kWaitForever)
        {
            m_clock += timeoutMs;
            return std::nullopt;
        }
        // The idle handler is called once. If it returns true but queues nothing, the wait still
        // ends with no event below.
        if (!m_idle || !m_idle())
        {
            std::fputs("headless host: the message loop waits for input that no test will "
                       "give; set an idle handler that injects it\n",
                       stderr);
            std::abort();
        }
    }
    if (m_events.empty())
        return std::nullopt;
    Event e = m_events.front();
    m_events.pop_front();
    // The close request of the end brings the end with it.
    if (m_eventsBeforeEnd && *m_eventsBeforeEnd == 0)
    {
        m_endRequested = true;
        m_eventsBeforeEnd.reset();
    }
    else if (m_eventsBeforeEnd)
        --*m_eventsBeforeEnd;
    return e;
}

Event HeadlessHost::Stamped(EventKind kind) const
{
    Event e;
    e.kind = kind;
    // Every event carries the clock at the moment it was injected. Events injected without
    // AdvanceClock in between share one time.
    e.time = m_clock;
    return e;
}

void HeadlessHost::Inject(Event event)
{
    m_events.push_back(event);
}

void HeadlessHost::MoveMouse(Point at)
{
    Event e = Stamped(EventKind::MouseMove);
    e.position = at;
    Inject(e);
}

void HeadlessHost::Press(Point at, MouseButton button)
{
    // A move comes first, so the pointer is at the point before the button goes down.
    MoveMouse(at);
    Event e = Stamped(EventKind::MouseDown);
    e.position = at;
    e.button = button;
    Inject(e);
}

void HeadlessHost::Release(Point at, MouseButton button)
{
    Event e = Stamped(EventKind::MouseUp);
    e.position = at;
    e.button = button;
    Inject(e);
}

void HeadlessHost::Click(Point at, MouseButton button)
{
    Press(at, button);
    Release(at, button);
}

void HeadlessHost::DoubleClick(Point at, MouseButton button)
{
    // This gives move, down, up, down, up, all at one time: within any double-click interval. The
    // second press has no move before it.
    Click(at, button);
    Event press = Stamped(EventKind::MouseDown);
    press.position = at;
    press.button = button;
    Inject(press);
    Release(at, button);
}

void HeadlessHost::Wheel(Point at, int delta)
{
    Event e = Stamped(EventKind::MouseWheel);
    e.position = at;
    e.wheelDelta = delta;
    Inject(e);
}

void HeadlessHost::KeyDown(std::uint16_t virtualKey)
{
    Event e = Stamped(EventKind::KeyDown);
    e.virtualKey = virtualKey;
    Inject(e);
}

void HeadlessHost::KeyUp(std::uint16_t virtualKey)
{
    Event e = Stamped(EventKind::KeyUp);
    e.virtualKey = virtualKey;
    Inject(e);
}

void HeadlessHost::Key(std::uint16_t virtualKey)
{
    KeyDown(virtualKey);
    KeyUp(virtualKey);
}

void HeadlessHost::Text(std::string_view utf8)
{
    while (!utf8.empty())
    {
        Event e = Stamped(EventKind::Text);
        // Text goes out in pieces of at most 7 bytes, the eighth staying zero as the terminator.
        // 10 bytes make events of 7 and 3.
        const std::size_t n = std::min(utf8.size(), sizeof(e.text) - 1);
        std::memcpy(e.text, utf8.data(), n);
        utf8.remove_prefix(n);
        Inject(e);
    }
}

void HeadlessHost::RequestClose(SurfaceId surface)
{
    Event e = Stamped(EventKind::Close);
    e.surface = surface;
    Inject(e);
}

void HeadlessHost::RequestEnd()
{
    // Surfaces are searched from the top down. Hidden ones and popups are passed over, but a
    // minimized one may still get the close.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        if (const auto s = m_surfaces.find(*it); s != m_surfaces.end() && s->second.state.shown &&
                                                 s->second.state.role != SurfaceRole::Popup)
        {
            // Input already queued is delivered before the close that carries the end.
            m_eventsBeforeEnd = m_events.size();
            RequestClose(*it);
            return;
        }
    m_endRequested = true; // no window to close: heard at once
}

void HeadlessHost::Focus(SurfaceId surface, bool in)
{
    Event e = Stamped(in ? EventKind::FocusIn : EventKind::FocusOut);
    e.surface = surface;
    Inject(e);
}

void HeadlessHost::MinimizeFromOutside(SurfaceId surface, bool minimized)
{
    Event e = Stamped(minimized ? EventKind::Minimize : EventKind::Restore);
    e.surface = surface;
    Inject(e);
}

Screenshot HeadlessHost::ComposedScreen() const
{
    Screenshot shot;
    shot.width = m_screen.width;
    shot.height = m_screen.height;
    // The screen starts as the desktop colour. Surfaces are then painted bottom to top, so higher
    // ones cover lower ones.
    shot.pixels.assign(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height),
                       kDesktopColor);
    for (SurfaceId id : m_order)
    {
        const StoredSurface& s = m_surfaces.at(id);
        if (!s.state.shown || s.state.minimized)
            continue;
        // The position comes from the rect but the size from the last presented pixels. A surface
        // moved to a new size shows its old size until the next Present.
        const int ox = s.state.rect.left;
        const int oy = s.state.rect.top;
        // Starting at −oy and −ox, and stopping at the screen's edge, clips a surface that lies
        // partly off screen.
        for (int y = std::max(0, -oy); y < s.height && oy + y < shot.height; ++y)
            for (int x = std::max(0, -ox); x < s.width && ox + x < shot.width; ++x)
                shot.pixels[static_cast<std::size_t>(oy + y) *
                                static_cast<std::size_t>(shot.width) +
                            static_cast<std::size_t>(ox + x)] =
                    s.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) +
                             static_cast<std::size_t>(x)];
    }
    return shot;
}

std::vector<SurfaceState> HeadlessHost::Surfaces() const
{
    std::vector<SurfaceState> out;
    // Only surfaces in the stacking are listed, bottom first.
    for (SurfaceId id : m_order)
        out.push_back(m_surfaces.at(id).state);
    return out;
}

std::optional<SurfaceState> HeadlessHost::Surface(SurfaceId id) const
{
    auto it = m_surfaces.find(id);
    if (it == m_surfaces.end())
        return std::nullopt;
    return it->second.state;
}

std::optional<Screenshot> HeadlessHost::SurfacePixels(SurfaceId id) const
{
    auto it = m_surfaces.find(id);
    if (it == m_surfaces.end())
        return std::nullopt;
    // The pixels are copied into the result, so later Presents do not change a Screenshot already
    // taken.
    return Screenshot{it->second.width, it->second.height, it->second.pixels};
}

} // namespace orva::host
