// The web host: the window system's surfaces as canvases on a page, the
// page's input as the window system's events, and the wait for input as a
// wait in the browser's event loop. The page's side is web_page_library.js
// (the calls the host makes) and page/orvanume_page.js (the events it gives).
#pragma once

#include "host/host.h"

#include <deque>
#include <map>
#include <vector>

namespace orva::host
{

class WebHost final : public Host
{
public:
    // The page is there from the start: opening cannot fail.
    bool Open() { return true; }
    bool Failed() const { return false; }
    // Tells the page that the program has ended.
    ~WebHost() override;

    Size ScreenSize() const override;
    std::uint32_t Milliseconds() const override;
    SurfaceId CreateSurface(const Rect& screenRect, SurfaceRole role, SurfaceId owner) override;
    void DestroySurface(SurfaceId surface) override;
    void MoveSurface(SurfaceId surface, const Rect& screenRect) override;
    void ShowSurface(SurfaceId surface, bool shown) override;
    void MinimizeSurface(SurfaceId surface, bool minimized) override;
    void StackSurfaces(std::span<const SurfaceId> bottomToTop) override;
    void ActivateSurface(SurfaceId surface) override;
    void SetSurfaceTitle(SurfaceId surface, std::string_view title) override;
    void SetSurfaceIcon(SurfaceId surface, const PixelView& icon) override;
    void Present(SurfaceId surface, const PixelView& pixels,
                 std::span<const Rect> changed) override;
    std::optional<Event> WaitEvent(std::uint32_t timeoutMs) override;
    void SetClipboardText(std::string_view utf8) override;
    std::optional<std::string> ClipboardText() override;
    bool EndRequested() const override { return m_endRequested; }

    // What the page gives, from its event handlers.
    void Take(const Event& event) { m_events.push_back(event); }
    // The page is going away: the windows are closed from the top down, as
    // a person would close them, so the program ends and stores its setting.
    void RequestEnd();

private:
    struct SurfaceRecord
    {
        SurfaceRole role = SurfaceRole::Main;
        bool shown = false;
        bool minimized = false;
    };

    std::map<SurfaceId, SurfaceRecord> m_surfaces;
    std::vector<SurfaceId> m_order; // bottom to top
    SurfaceId m_next = 1;
    std::deque<Event> m_events;
    bool m_endRequested = false;
};

// The host the page's events go to while the program runs; null before and after.
WebHost* RunningWebHost();

} // namespace orva::host
