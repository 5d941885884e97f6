// The pixel work of every block transfer: one row of a ternary raster
// operation, and the colour/monochrome row conversions. Clipping, coordinates
// and handles are the callers' business (blit.cpp).
#pragma once

#include "../windef.h"

#include <cstdint>

namespace orva::gdi
{

// The operation's index: the result bit for each (pattern, source, dest) triple,
// bit number pattern * 4 + source * 2 + dest.
inline constexpr unsigned RopIndex(DWORD rop)
{
    return (rop >> 16) & 0xFFu;
}

inline constexpr bool RopUsesSource(DWORD rop)
{
    unsigned i = RopIndex(rop);
    return ((i >> 2) ^ i) & 0x33u;
}

inline constexpr bool RopUsesPattern(DWORD rop)
{
    unsigned i = RopIndex(rop);
    return ((i >> 4) ^ i) & 0x0Fu;
}

inline constexpr bool RopUsesDest(DWORD rop)
{
    unsigned i = RopIndex(rop);
    return ((i >> 1) ^ i) & 0x55u;
}

// dst[i] = rop(pattern, src[i], dst[i]) for count pixels; src may be null when
// the operation does not read it. Results keep only the 24 colour bits.
void ApplyRopRow(unsigned ropIndex, std::uint32_t* dst, const std::uint32_t* src,
                 std::uint32_t pattern, int count);

// Colour to monochrome: pixels equal to `background` become white (1), all
// others black (0).
void ColorRowToMono(const std::uint32_t* src, std::uint32_t* out, int count,
                    std::uint32_t background);

// Monochrome to colour: black (0) becomes `text`, white (1) `background`.
void MonoRowToColor(const std::uint32_t* src, std::uint32_t* out, int count, std::uint32_t text,
                    std::uint32_t background);

} // namespace orva::gdi
