// Magnification by a whole factor for high-density screens: the factor the
// environment asks for, surface pixels copied as factor x factor blocks
// (nearest neighbour, so every pixel stays exact), and desktop pixels mapped
// back to the window system's. Knows nothing of SDL.
#pragma once

#include "host/host.h"

#include <cstdint>
#include <span>

namespace orva::host
{

inline constexpr int kMaxMagnification = 8;

// ORVA_SCALE, or else GDK_SCALE: a whole number from 1 to kMaxMagnification.
// A variable that is unset or holds anything else is passed over; 1 when
// neither gives a factor.
int MagnificationFrom(const char* orvaScale, const char* gdkScale);
int MagnificationFromEnvironment();

// The window system's coordinate of a desktop coordinate: rounded down, so
// every desktop pixel of a magnified block maps to the pixel it shows.
int Unmagnified(int desktop, int factor);

// Copies `area` of `from` (clipped to it) into `to`, magnified: the block
// rows of the area, (area width x factor) pixels each, `toPitch` pixels
// apart. Returns the clipped area; `to` must hold its magnified pixels.
Rect Magnify(const PixelView& from, const Rect& area, int factor, std::span<std::uint32_t> to,
             int toPitch);

} // namespace orva::host
