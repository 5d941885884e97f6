// The pixel work of every block transfer: a ternary raster operation on a
// block of rows, converting colour and monochrome sources on the way.
// Clipping, coordinates and handles are the callers' business (blit.cpp).
#pragma once

#include "../windef.h"

#include <cstddef>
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

// One pixel of an operation as its index defines it: each result bit is the
// index's bit for that bit's (pattern, source, dest) triple. ApplyRop gives
// the same, faster; tests hold it to that.
std::uint32_t RopPixel(unsigned ropIndex, std::uint32_t p, std::uint32_t s, std::uint32_t d);

// Rows of pixels in memory: the first pixel of the top row, and how many
// pixels further each next row starts.
struct DstRows
{
    std::uint32_t* first = nullptr;
    std::size_t stride = 0;
};
struct SrcRows
{
    const std::uint32_t* first = nullptr;
    std::size_t stride = 0;
};

// How source pixels become the destination's format as they are read.
struct SourceFormat
{
    enum class Conversion
    {
        None,
        ColorToMono, // `background` becomes white (1), every other colour black (0)
        MonoToColor, // black (0) becomes `text`, white (1) `background`
    };
    Conversion conversion = Conversion::None;
    std::uint32_t text = 0;
    std::uint32_t background = 0;
};

// dst = RopPixel(rop, pattern, src as `from` converts it, dst) for `width` x
// `height` pixels.
// Pixels and the pattern hold 24 bits (0x00RRGGBB), and so do the results.
// src may be empty only when the operation does not read it, and never
// overlaps dst.
void ApplyRop(unsigned ropIndex, DstRows dst, SrcRows src, const SourceFormat& from,
              std::uint32_t pattern, int width, int height);

} // namespace orva::gdi
