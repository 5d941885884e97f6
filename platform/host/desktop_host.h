// The host of a program started from a desktop: real windows where the build
// has Xlib (x11/), none in a build without it. The start-up code makes it the
// active host before the program runs and asks afterwards whether it failed.
#pragma once

#include <string_view>

namespace orva::host
{

// Makes the desktop host the active one. It opens the display when the
// window system first needs the screen. When it cannot show a window (no
// display, a window refused, a build without Xlib) it says why in one line
// on stderr, naming `programName`, and makes no surface, so the window
// fails to be created and the program ends.
void StartDesktopHost(std::string_view programName);
// True once the desktop host has said it could not show a window.
bool DesktopHostFailed();
// Closes the display; the built-in host is active again.
void StopDesktopHost();

} // namespace orva::host
