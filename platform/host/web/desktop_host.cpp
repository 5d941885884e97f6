// The desktop host of a build for a web page: the page's host.
#include "host/desktop_host.h"
#include "host/started_host.h"

#include "web_host.h"

namespace orva::host
{
namespace
{

StartedHost<WebHost> g_desktop;
WebHost* g_running = nullptr;

} // namespace

WebHost* RunningWebHost()
{
    return g_running;
}

bool StartDesktopHost(std::string_view)
{
    const bool started = g_desktop.Start();
    g_running = started ? static_cast<WebHost*>(&ActiveHost()) : nullptr;
    return started;
}

bool DesktopHostFailed()
{
    return g_desktop.Failed();
}

void StopDesktopHost()
{
    g_running = nullptr;
    g_desktop.Stop();
}

} // namespace orva::host
