// The desktop host of a build with Xlib: the X host.
#include "host/desktop_host.h"
#include "host/started_host.h"

#include "x11_host.h"

#include <string>

namespace orva::host
{
namespace
{

StartedHost<X11Host> g_desktop;

} // namespace

bool StartDesktopHost(std::string_view programName)
{
    return g_desktop.Start(std::string(programName));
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
