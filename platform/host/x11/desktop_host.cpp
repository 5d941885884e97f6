// The desktop host of a build with Xlib: the X host.
#include "host/desktop_host.h"

#include "x11_host.h"

#include <memory>

namespace orva::host
{
namespace
{

std::unique_ptr<X11Host> g_host;

} // namespace

void StartDesktopHost(std::string_view programName)
{
    StopDesktopHost();
    g_host = std::make_unique<X11Host>(std::string(programName));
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
