// The active host, and the built-in one without a screen that stands in while
// no other host is set: surfaces go nowhere and no input ever arrives. Also
// the window system's answer to what lies at a point of a surface.
#include "host.h"

#include <chrono>
#include <thread>

namespace orva::host
{
namespace
{

class NoScreenHost final : public Host
{
public:
    Size ScreenSize() const override { return {1024, 768}; }
    std::uint32_t Milliseconds() const override
    {
        using namespace std::chrono;
        return static_cast<std::uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    SurfaceId CreateSurface(const Rect&, SurfaceRole, SurfaceId) override
    {
        return ++m_lastSurface;
    }
    void DestroySurface(SurfaceId) override {}
    void MoveSurface(SurfaceId, const Rect&) override {}
    void ShowSurface(SurfaceId, bool) override {}
    void MinimizeSurface(SurfaceId, bool) override {}
    void StackSurfaces(std::span<const SurfaceId>) override {}
    void SetSurfaceTitle(SurfaceId, std::string_view) override {}
    void SetSurfaceIcon(SurfaceId, const PixelView&) override {}
    void Present(SurfaceId, const PixelView&, std::span<const Rect>) override {}
    std::optional<Event> WaitEvent(std::uint32_t timeoutMs) override
    {
        // Nothing will come; waiting for good is what a real screen without
        // a user would do too, so sleep in long steps.
        const std::uint32_t step = timeoutMs == kWaitForever ? 1000u : timeoutMs;
        std::this_thread::sleep_for(std::chrono::milliseconds(step));
        return std::nullopt;
    }

private:
    SurfaceId m_lastSurface = kNoSurface;
};

NoScreenHost& BuiltIn()
{
    static NoScreenHost host;
    return host;
}

Host* g_active = nullptr;
SurfaceAreaFinder g_areaFinder = nullptr;

} // namespace

void SetActiveHost(Host* host)
{
    g_active = host;
}

Host& ActiveHost()
{
    return g_active != nullptr ? *g_active : BuiltIn();
}

void SetSurfaceAreaFinder(SurfaceAreaFinder finder)
{
    g_areaFinder = finder;
}

SurfaceArea SurfaceAreaAt(SurfaceId surface, Point screen)
{
    return g_areaFinder != nullptr ? g_areaFinder(surface, screen) : SurfaceArea::Other;
}

} // namespace orva::host
