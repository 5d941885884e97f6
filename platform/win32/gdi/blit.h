// Block transfers in device coordinates, clipped once here for every caller:
// BitBlt and PatBlt, and the fills that text, frames and rectangles use.
#pragma once

#include "device_context.h"

#include <cstdint>
#include <span>

namespace orva::gdi
{

// Runs ternary operation `ropIndex` on `dstRect` (device pixels of dst's
// surface), reading src from `srcTopLeft` (device pixels of src's surface) and
// the pattern from `pattern` (ignored when null). Parts outside the clip or the
// source bitmap are left alone.
void BlitDevice(DeviceContext& dst, RECT dstRect, DeviceContext* src, POINT srcTopLeft,
                unsigned ropIndex, const std::uint32_t* pattern);

// Fills a device rectangle with a colour, through operation `ropIndex`
// (0xF0 copies, 0x5A inverts with it).
void FillDeviceRect(DeviceContext& dc, RECT rect, COLORREF color, unsigned ropIndex = 0xF0);

// Inverts single device pixels (a dotted outline), those inside the clip
// only, as DSTINVERT would.
void InvertDevicePixels(DeviceContext& dc, std::span<const POINT> pixels);

// The pixel a colour becomes on the DC's surface.
std::uint32_t TargetPixel(DeviceContext& dc, COLORREF color);

// A logical rectangle in device pixels.
RECT ToDevice(const DeviceContext& dc, const RECT& r);

} // namespace orva::gdi
