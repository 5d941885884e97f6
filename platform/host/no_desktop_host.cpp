// The desktop host of a build without SDL2: there is no screen to show a
// window on, and the first window the program makes says so.
#include "desktop_host.h"

#include "host.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace orva::host
{
namespace
{

class NoDesktopHost final : public Host
{
public:
    explicit NoDesktopHost(std::string_view programName) : m_programName(programName) {}

    bool Failed() const { return m_failed; }

    Size ScreenSize() const override { return {1024, 768}; }
    std::uint32_t Milliseconds() const override
    {
        using namespace std::chrono;
        return static_cast<std::uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    SurfaceId CreateSurface(const Rect&, SurfaceRole, SurfaceId) override
    {
        if (!m_failed)
            std::fprintf(stderr,
                         "%s: built without SDL2, so there is no screen to show windows on "
                         "(install libsdl2-dev and build again)\n",
                         m_programName.c_str());
        m_failed = true;
        return kNoSurface;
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
        const std::uint32_t step = timeoutMs == kWaitForever ? 1000u : timeoutMs;
        std::this_thread::sleep_for(std::chrono::milliseconds(step));
        return std::nullopt;
    }

private:
    std::string m_programName;
    bool m_failed = false;
};

std::unique_ptr<NoDesktopHost> g_host;

} // namespace

void StartDesktopHost(std::string_view programName)
{
    StopDesktopHost();
    g_host = std::make_unique<NoDesktopHost>(programName);
    SetActiveHost(g_host.get());
}

bool DesktopHostFailed()
{
    return g_host != nullptr && g_host->Failed();
}

void StopDesktopHost()
{
    if (g_host != nullptr && &ActiveHost() == g_host.get())
        SetActiveHost(nullptr);
    g_host.reset();
}

} // namespace orva::host
