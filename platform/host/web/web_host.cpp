// The web host's calls, each handed to the page (page_calls.h), and the wait
// for input: the page's events are queued by its handlers (page_events.cpp),
// and a wait with none queued yields to the browser until one comes.
#include "web_host.h"

#include "page_calls.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

namespace orva::host
{

WebHost::~WebHost()
{
    // Runs when StartedHost::Stop or a later Start resets the host.
    orva_page_program_ended();
}

Size WebHost::ScreenSize() const
{
    // The page is asked on every call, so a resized page shows at once.
    return {orva_page_screen_width(), orva_page_screen_height()};
}

// Stamped in page_events.cpp converts the page's time the same way, so this clock and event times
// can be compared.
std::uint32_t WebHost::Milliseconds() const
{
    // The page's clock, the one its events are stamped with; wraps as GetTickCount does.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now()));
}

// The owner is not used: only the role reaches the page, as its integer value.
SurfaceId WebHost::CreateSurface(const Rect& r, SurfaceRole role, SurfaceId)
{
    // Ids start at 1 and only grow, so a destroyed surface's id is never handed out again.
    const SurfaceId id = m_next++;
    m_surfaces[id].role = role;
    // A new surface goes on top of the stacking order until the next StackSurfaces.
    m_order.push_back(id);
    orva_page_create_surface(id, r.left, r.top, r.right, r.bottom, static_cast<int>(role));
    return id;
}

void WebHost::DestroySurface(SurfaceId surface)
{
    // An unknown or already destroyed id does nothing, and the page hears of each surface's end
    // once.
    if (m_surfaces.erase(surface) == 0)
        return;
    m_order.erase(std::remove(m_order.begin(), m_order.end(), surface), m_order.end());
    orva_page_destroy_surface(surface);
}

void WebHost::MoveSurface(SurfaceId surface, const Rect& r)
{
    if (m_surfaces.count(surface) != 0)
        orva_page_move_surface(surface, r.left, r.top, r.right, r.bottom);
}

void WebHost::ShowSurface(SurfaceId surface, bool shown)
{
    if (auto it = m_surfaces.find(surface); it != m_surfaces.end())
    {
        it->second.shown = shown;
        // The page always gets both flags, so showing keeps the last minimized state.
        // MinimizeSurface does the reverse.
        orva_page_show_surface(surface, shown ? 1 : 0, it->second.minimized ? 1 : 0);
    }
}

void WebHost::MinimizeSurface(SurfaceId surface, bool minimized)
{
    if (auto it = m_surfaces.find(surface); it != m_surfaces.end())
    {
        it->second.minimized = minimized;
        orva_page_show_surface(surface, it->second.shown ? 1 : 0, minimized ? 1 : 0);
    }
}

void WebHost::StackSurfaces(std::span<const SurfaceId> bottomToTop)
{
    // Ids not in the new list leave m_order, so RequestEnd will not close them. Unknown ids are
    // dropped.
    m_order.clear();
    for (SurfaceId id : bottomToTop)
        if (m_surfaces.count(id) != 0)
            m_order.push_back(id);
    orva_page_stack_surfaces(m_order.data(), static_cast<int>(m_order.size()));
}

void WebHost::ActivateSurface(SurfaceId surface)
{
    if (m_surfaces.count(surface) != 0)
        orva_page_activate_surface(surface);
}

void WebHost::SetSurfaceTitle(SurfaceId surface, std::string_view title)
{
    if (m_surfaces.count(surface) != 0)
        orva_page_set_title(surface, title.data(), static_cast<int>(title.size()));
}

void WebHost::SetSurfaceIcon(SurfaceId surface, const PixelView& icon)
{
    // The pixel count is computed in size_t so that width times height cannot overflow int.
    if (m_surfaces.count(surface) != 0 && icon.width > 0 && icon.height > 0 &&
        icon.pixels.size() >= static_cast<std::size_t>(icon.width) * icon.height)
        orva_page_set_icon(surface, icon.pixels.data(), icon.width, icon.height);
}

void WebHost::Present(SurfaceId surface, const PixelView& pixels, std::span<const Rect> changed)
{
    if (m_surfaces.count(surface) == 0 || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.pixels.size() < static_cast<std::size_t>(pixels.width) * pixels.height)
        return;
    std::vector<int> rects;
    rects.reserve(changed.size() * 4);
    for (const Rect& r : changed)
    {
        // Each rectangle is clipped to the pixels. For example, (-5,10,700,20) on 640x480 becomes
        // (0,10,640,20). Empty or outside rectangles are dropped.
        const int left = std::max(0, r.left);
        const int top = std::max(0, r.top);
        const int right = std::min(pixels.width, r.right);
        const int bottom = std::min(pixels.height, r.bottom);
        if (right > left && bottom > top)
            rects.insert(rects.end(), {left, top, right, bottom});
    }
    orva_page_present(surface, pixels.pixels.data(), pixels.width, pixels.height, rects.data(),
                      static_cast<int>(rects.size() / 4));
}

std::optional<Event> WebHost::WaitEvent(std::uint32_t timeoutMs)
{
    // A timeout of 0 only polls. Otherwise the browser runs, and its handlers may call Take
    // meanwhile.
    if (m_events.empty() && timeoutMs != 0)
        orva_page_wait(timeoutMs);
    if (m_events.empty())
        return std::nullopt;
    Event e = m_events.front();
    m_events.pop_front();
    return e;
}

void WebHost::SetClipboardText(std::string_view utf8)
{
    orva_page_set_clipboard(utf8.data(), static_cast<int>(utf8.size()));
}

std::optional<std::string> WebHost::ClipboardText()
{
    char* text = orva_page_clipboard();
    if (text == nullptr)
        return std::nullopt;
    // The copy stops at the first NUL. The malloc'd buffer is freed here.
    std::string copy(text);
    std::free(text);
    return copy;
}

void WebHost::RequestEnd()
{
    m_endRequested = true;
    // Walking the order from the top queues Close events topmost first. Every id in m_order is in
    // m_surfaces, so operator[] adds nothing. Minimized surfaces that are shown are closed too.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        if (const SurfaceRecord& s = m_surfaces[*it]; s.shown && s.role != SurfaceRole::Popup)
        {
            Event close;
            close.kind = EventKind::Close;
            close.time = Milliseconds();
            close.surface = *it;
            Take(close);
        }
}

} // namespace orva::host
