// The host of a program started from a desktop: real windows where the build
// has Xlib (x11/), none in a build without it. The start-up code makes it the
// active host before the program runs and asks afterwards whether it failed.
#pragma once

#include <string_view>

namespace orva::host
{

// Makes the desktop host the active one, its display open. False when there
// is no screen to show windows on (no display, one that does not answer as
// an X server in time, a build without Xlib): the host has said why in one
// line on stderr, naming `programName`, and the built-in host stays active.
bool StartDesktopHost(std::string_view programName);
// True once the started host has said it could not go on: a window it could
// not make, or the display gone while the program ran.
bool DesktopHostFailed();
// Closes the display; the built-in host is active again.
void StopDesktopHost();

} // namespace orva::host
