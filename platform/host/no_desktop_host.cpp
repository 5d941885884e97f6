// The desktop host of a build without Xlib: there is no screen to show a
// window on, and the first window the program makes says so.
#include "desktop_host.h"

#include "no_screen_host.h"
#include "started_host.h"

#include <cstdio>
#include <string>

namespace orva::host
{
namespace
{

class NoDesktopHost final : public NoScreenHost
{
public:
    explicit NoDesktopHost(std::string_view programName) : m_programName(programName) {}

    bool Failed() const { return m_failed; }

    SurfaceId CreateSurface(const Rect&, SurfaceRole, SurfaceId) override
    {
        if (!m_failed)
            std::fprintf(stderr,
                         "%s: built without Xlib, so there is no screen to show windows on "
                         "(install libx11-dev and libxkbcommon-dev and build again)\n",
                         m_programName.c_str());
        m_failed = true;
        return kNoSurface;
    }

private:
    std::string m_programName;
    bool m_failed = false;
};

StartedHost<NoDesktopHost> g_desktop;

} // namespace

void StartDesktopHost(std::string_view programName)
{
    g_desktop.Start(programName);
}

bool DesktopHostFailed()
{
    return g_desktop.Failed();
}

void StopDesktopHost()
{
    g_desktop.Stop();
}

} // namespace orva::host
