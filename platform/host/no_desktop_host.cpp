// The desktop host of a build without Xlib: there is no screen to show a
// window on, and the start says so before the program runs.
#include "desktop_host.h"

#include <cstdio>

namespace orva::host
{

bool StartDesktopHost(std::string_view programName)
{
    std::fprintf(stderr,
                 "%.*s: built without Xlib, so there is no screen to show windows on "
                 "(install libx11-dev and libxkbcommon-dev and build again)\n",
                 static_cast<int>(programName.size()), programName.data());
    return false;
}

bool DesktopHostFailed()
{
    return false;
}

void StopDesktopHost() {}

} // namespace orva::host
