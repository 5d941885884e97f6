// Conversions between COLORREF (0x00BBGGRR) and the stand-in's pixels:
// 32-bit XRGB for colour surfaces, black or white for monochrome ones.
#pragma once

#include "../windef.h"

#include <cstdint>

namespace orva::gdi
{

inline constexpr std::uint32_t kWhitePixel = 0x00FFFFFF;
inline constexpr std::uint32_t kPixelMask = 0x00FFFFFF;

inline constexpr std::uint32_t PixelFromColor(COLORREF c)
{
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

inline constexpr COLORREF ColorFromPixel(std::uint32_t p)
{
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// A colour drawn on a monochrome surface (brushes, pens, text) becomes the
// nearer of black and white.
inline constexpr std::uint32_t MonoPixelFromColor(COLORREF c)
{
    unsigned sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
    return sum >= 383 ? kWhitePixel : 0;
}

inline constexpr std::uint32_t PixelFor(COLORREF c, bool mono)
{
    return mono ? MonoPixelFromColor(c) : PixelFromColor(c);
}

} // namespace orva::gdi
