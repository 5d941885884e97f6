// Magnification by a whole factor for high-density screens: the factor the
// environment or the desktop asks for, surface pixels copied as factor x
// factor blocks (nearest neighbour, so every pixel stays exact), and desktop
// pixels mapped back to the window system's. Knows nothing of X.
#pragma once

#include "host/host.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orva::host
{

inline constexpr int kMaxMagnification = 8;

struct Magnification
{
    int factor = 1;
    std::vector<std::string> notes; // a line for standard error for each value passed over
};

// ORVA_SCALE, else GDK_SCALE: a whole number from 1 to kMaxMagnification;
// else the desktop's Xft.dpi, 96 a step, rounded down, from 1 up to
// kMaxMagnification. A value that is set but is no such number is passed
// over, with a note that names it; an empty one counts as unset.
Magnification MagnificationFrom(const char* orvaScale, const char* gdkScale, const char* xftDpi);

// The Xft.dpi value in the text of the X resources (RESOURCE_MANAGER) as
// written there, or empty.
std::string XftDpiOf(std::string_view resources);

// The largest factor up to `factor` at which `content` fits on `screen`
// (desktop pixels); at least 1.
int FittingMagnification(int factor, Size content, Size screen);

// The window system's coordinate of a desktop coordinate: rounded down, so
// every desktop pixel of a magnified block maps to the pixel it shows.
int Unmagnified(int desktop, int factor);

// Copies `area` of `from` (clipped to it) into `to`, magnified: the block
// rows of the area, (area width x factor) pixels each, `toPitch` pixels
// apart. Returns the clipped area; `to` must hold its magnified pixels.
Rect Magnify(const PixelView& from, const Rect& area, int factor, std::span<std::uint32_t> to,
             int toPitch);

} // namespace orva::host
