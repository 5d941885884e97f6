// The desktop host of a build with SDL2: the SDL host, magnified as the
// environment asks.
#include "host/desktop_host.h"

#include "magnifier.h"
#include "sdl_host.h"

#include <memory>

namespace orva::host
{
namespace
{

std::unique_ptr<SdlHost> g_host;

} // namespace

void StartDesktopHost(std::string_view programName)
{
    StopDesktopHost();
    g_host = std::make_unique<SdlHost>(std::string(programName), MagnificationFromEnvironment());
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
