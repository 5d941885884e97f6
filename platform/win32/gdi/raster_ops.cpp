#include "raster_ops.h"

#include "pixel_format.h"

#include <cstring>

namespace orva::gdi
{
namespace
{

template <class Op>
void Row(std::uint32_t* dst, const std::uint32_t* src, std::uint32_t p, int n, Op op)
{
    if (src != nullptr)
        for (int i = 0; i < n; ++i)
            dst[i] = op(p, src[i], dst[i]) & kPixelMask;
    else
        for (int i = 0; i < n; ++i)
            dst[i] = op(p, 0u, dst[i]) & kPixelMask;
}

// Any of the 256 operations, as the sum of the minterms its index selects.
std::uint32_t General(unsigned index, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    std::uint32_t result = 0;
    for (unsigned bit = 0; bit < 8; ++bit)
    {
        if (((index >> bit) & 1u) == 0)
            continue;
        std::uint32_t term = (bit & 4u) ? p : ~p;
        term &= (bit & 2u) ? s : ~s;
        term &= (bit & 1u) ? d : ~d;
        result |= term;
    }
    return result;
}

} // namespace

void ApplyRopRow(unsigned ropIndex, std::uint32_t* dst, const std::uint32_t* src,
                 std::uint32_t pattern, int count)
{
    using U = std::uint32_t;
    switch (ropIndex)
    {
    case 0xCC: // SRCCOPY
        std::memmove(dst, src, static_cast<std::size_t>(count) * sizeof(U));
        return;
    case 0xAA: // the destination unchanged
        return;
    case 0x00:
        std::memset(dst, 0, static_cast<std::size_t>(count) * sizeof(U));
        return;
    case 0xFF:
        for (int i = 0; i < count; ++i)
            dst[i] = kWhitePixel;
        return;
    case 0xF0: // PATCOPY
        for (int i = 0; i < count; ++i)
            dst[i] = pattern & kPixelMask;
        return;
    case 0xEE: // SRCPAINT
        return Row(dst, src, pattern, count, [](U, U s, U d) { return s | d; });
    case 0x88: // SRCAND
        return Row(dst, src, pattern, count, [](U, U s, U d) { return s & d; });
    case 0x66: // SRCINVERT
        return Row(dst, src, pattern, count, [](U, U s, U d) { return s ^ d; });
    case 0x44: // SRCERASE
        return Row(dst, src, pattern, count, [](U, U s, U d) { return s & ~d; });
    case 0x33: // NOTSRCCOPY
        return Row(dst, src, pattern, count, [](U, U s, U) { return ~s; });
    case 0x11: // NOTSRCERASE
        return Row(dst, src, pattern, count, [](U, U s, U d) { return ~(s | d); });
    case 0xC0: // MERGECOPY
        return Row(dst, src, pattern, count, [](U p, U s, U) { return p & s; });
    case 0xBB: // MERGEPAINT
        return Row(dst, src, pattern, count, [](U, U s, U d) { return ~s | d; });
    case 0x5A: // PATINVERT
        return Row(dst, src, pattern, count, [](U p, U, U d) { return p ^ d; });
    case 0x55: // DSTINVERT
        return Row(dst, src, pattern, count, [](U, U, U d) { return ~d; });
    case 0xFB: // PATPAINT
        return Row(dst, src, pattern, count, [](U p, U s, U d) { return p | ~s | d; });
    case 0xB8: // PSDPxax, the classic "copy pattern where the source is black"
        return Row(dst, src, pattern, count, [](U p, U s, U d) { return ((p ^ d) & s) ^ p; });
    default:
        return Row(dst, src, pattern, count,
                   [ropIndex](U p, U s, U d) { return General(ropIndex, p, s, d); });
    }
}

void ColorRowToMono(const std::uint32_t* src, std::uint32_t* out, int count,
                    std::uint32_t background)
{
    for (int i = 0; i < count; ++i)
        out[i] = (src[i] & kPixelMask) == background ? kWhitePixel : 0u;
}

void MonoRowToColor(const std::uint32_t* src, std::uint32_t* out, int count, std::uint32_t text,
                    std::uint32_t background)
{
    for (int i = 0; i < count; ++i)
        out[i] = src[i] != 0 ? background : text;
}

} // namespace orva::gdi
