// The active host, and the built-in one without a screen that stands in while
// no other host is set. Also the window system's answer to what lies at a
// point of a surface.
#include "host.h"
#include "no_screen_host.h"

namespace orva::host
{
namespace
{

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
