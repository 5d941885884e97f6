// The host without a screen: surfaces kept in memory, the composed screen
// readable as an image, input injected by tests through the same event path a
// real host uses, and a clock that moves only when a test advances it.
// Running the message loop until it is idle is in run_until_idle.h.
#pragma once

#include "host/host.h"
#include "screenshot.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orva::host
{

struct SurfaceState
{
    SurfaceId id = kNoSurface;
    SurfaceRole role = SurfaceRole::Main;
    SurfaceId owner = kNoSurface;
    Rect rect;
    bool shown = false;
    bool minimized = false;
    std::string title;
    std::size_t presents = 0;
};

class HeadlessHost final : public Host
{
public:
    // The classic desktop colour, RGB(0, 128, 128).
    static constexpr std::uint32_t kDesktopColor = 0x008080;

    // Becomes the active host at once, and stops being it when destroyed.
    explicit HeadlessHost(Size screen = {1024, 768});
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Host
    Size ScreenSize() const override { return m_screen; }
    std::uint32_t Milliseconds() const override { return m_clock; }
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
    void SetClipboardText(std::string_view utf8) override { m_clipboard = std::string(utf8); }
    std::optional<std::string> ClipboardText() override { return m_clipboard; }
    bool EndRequested() const override { return m_endRequested; }

    // The clipboard as another program would set or read it; nothing for an
    // empty clipboard.
    void SetClipboardFromOutside(std::optional<std::string> utf8) { m_clipboard = std::move(utf8); }
    const std::optional<std::string>& Clipboard() const { return m_clipboard; }

    // The clock
    void AdvanceClock(std::uint32_t ms) { m_clock += ms; }

    // Input, stamped with the clock's time and delivered in order.
    void MoveMouse(Point at);
    void Press(Point at, MouseButton button = MouseButton::Left);
    void Release(Point at, MouseButton button = MouseButton::Left);
    void Click(Point at, MouseButton button = MouseButton::Left);
    void DoubleClick(Point at, MouseButton button = MouseButton::Left);
    void Wheel(Point at, int delta);
    void KeyDown(std::uint16_t virtualKey);
    void KeyUp(std::uint16_t virtualKey);
    void Key(std::uint16_t virtualKey); // down and up
    void Text(std::string_view utf8);
    void RequestClose(SurfaceId surface);
    // The end asked for from outside, as a signal asks a desktop host: the
    // top shown window gets a close request, and the wait that takes it
    // hears the end (at once with no window), EndRequested() from then on.
    void RequestEnd();
    void Focus(SurfaceId surface, bool in);
    void MinimizeFromOutside(SurfaceId surface, bool minimized);
    void Inject(Event event);
    std::size_t PendingEvents() const { return m_events.size(); }

    // Reading back what a person would see
    Screenshot ComposedScreen() const;
    std::vector<SurfaceState> Surfaces() const; // bottom to top
    std::optional<SurfaceState> Surface(SurfaceId id) const;
    // A surface's pixels as last presented, wherever it stands on the screen.
    std::optional<Screenshot> SurfacePixels(SurfaceId id) const;
    std::size_t PresentCount() const { return m_presents; }
    // The surface the window system last made active, as the desktop's
    // keyboard focus would follow it.
    SurfaceId ActiveSurface() const { return m_active; }
    const std::vector<Rect>& LastPresentedRects() const { return m_lastPresented; }

    // Called when the window system would wait for good with no input queued,
    // e.g. inside a modal loop: the handler injects input or posts messages
    // and returns true, or returns false when it has nothing more to give.
    // Without a handler, or when it gives nothing, waiting for good would
    // never end: the host reports it and aborts the program instead.
    void SetIdleHandler(std::function<bool()> handler) { m_idle = std::move(handler); }

private:
    struct StoredSurface
    {
        SurfaceState state;
        std::vector<std::uint32_t> pixels;
        int width = 0;
        int height = 0;
    };

    Event Stamped(EventKind kind) const;

    Size m_screen;
    std::uint32_t m_clock = 1000;
    SurfaceId m_next = 1;
    std::map<SurfaceId, StoredSurface> m_surfaces;
    std::vector<SurfaceId> m_order; // bottom to top
    std::deque<Event> m_events;
    std::size_t m_presents = 0;
    std::vector<Rect> m_lastPresented;
    std::function<bool()> m_idle;
    std::optional<std::string> m_clipboard;
    SurfaceId m_active = kNoSurface;
    bool m_endRequested = false;
    std::optional<std::size_t> m_eventsBeforeEnd; // input queued before the end was asked for
};

} // namespace orva::host
