#include "raster_ops.h"

#include "pixel_format.h"

#include <cstring>

namespace orva::gdi
{
namespace
{

using U = std::uint32_t;

// Rows are worked in blocks of a fixed number of pixels, which the compiler
// keeps in vector registers, and the few pixels after the last block one at a
// time. The destination never overlaps the source (BlitDevice copies a source
// that shares the destination's bitmap), which __restrict tells the compiler.
constexpr int kBlock = 8;

template <class Op> void SourceRow(U* __restrict dst, const U* __restrict src, int n, Op op)
{
    int i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (int k = 0; k < kBlock; ++k)
            dst[i + k] = op(src[i + k], dst[i + k]) & kPixelMask;
    for (; i < n; ++i)
        dst[i] = op(src[i], dst[i]) & kPixelMask;
}

template <class Op> void DestRow(U* dst, int n, Op op)
{
    int i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (int k = 0; k < kBlock; ++k)
            dst[i + k] = op(dst[i + k]) & kPixelMask;
    for (; i < n; ++i)
        dst[i] = op(dst[i]) & kPixelMask;
}

// The operation `op(s, d)` on every row of a block.
template <class Op> void WithSource(DstRows dst, SrcRows src, int width, int height, Op op)
{
    for (int y = 0; y < height; ++y, dst.first += dst.stride, src.first += src.stride)
        SourceRow(dst.first, src.first, width, op);
}

// The operation `op(d)` on every row of a block.
template <class Op> void OnDest(DstRows dst, int width, int height, Op op)
{
    for (int y = 0; y < height; ++y, dst.first += dst.stride)
        DestRow(dst.first, width, op);
}

void Fill(DstRows dst, int width, int height, U pixel)
{
    OnDest(dst, width, height, [pixel](U) { return pixel; });
}

void Copy(DstRows dst, SrcRows src, int width, int height)
{
    for (int y = 0; y < height; ++y, dst.first += dst.stride, src.first += src.stride)
        std::memcpy(dst.first, src.first, static_cast<std::size_t>(width) * sizeof(U));
}

// Any operation, for a block: with the pattern fixed, each result bit depends
// on the source and destination bits alone, through four minterms whose
// presence the pattern's bit chooses from the index's upper or lower half.
struct AnyRop
{
    AnyRop(unsigned index, U p)
    {
        auto term = [&](unsigned bit)
        {
            const U high = ((index >> (bit + 4)) & 1u) ? ~0u : 0u;
            const U low = ((index >> bit) & 1u) ? ~0u : 0u;
            return (p & high) | (~p & low);
        };
        sd = term(3);
        sD = term(2);
        Sd = term(1);
        SD = term(0);
    }
    U operator()(U s, U d) const
    {
        return (s & d & sd) | (s & ~d & sD) | (~s & d & Sd) | (~s & ~d & SD);
    }
    U sd, sD, Sd, SD; // source set or clear (s, S), destination set or clear (d, D)
};

} // namespace

std::uint32_t RopPixel(unsigned ropIndex, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    std::uint32_t result = 0;
    for (unsigned bit = 0; bit < 8; ++bit)
    {
        if (((ropIndex >> bit) & 1u) == 0)
            continue;
        std::uint32_t term = (bit & 4u) ? p : ~p;
        term &= (bit & 2u) ? s : ~s;
        term &= (bit & 1u) ? d : ~d;
        result |= term;
    }
    return result;
}

void ApplyRop(unsigned ropIndex, DstRows dst, SrcRows src, std::uint32_t pattern, int width,
              int height)
{
    const U p = pattern;
    const int w = width, h = height;
    switch (ropIndex)
    {
    case 0xCC: // SRCCOPY
        return Copy(dst, src, w, h);
    case 0xAA: // the destination unchanged
        return;
    case 0x00: // BLACKNESS
        return Fill(dst, w, h, 0);
    case 0xFF: // WHITENESS
        return Fill(dst, w, h, kWhitePixel);
    case 0xF0: // PATCOPY
        return Fill(dst, w, h, p);
    case 0x5A: // PATINVERT
        return OnDest(dst, w, h, [p](U d) { return p ^ d; });
    case 0x55: // DSTINVERT
        return OnDest(dst, w, h, [](U d) { return ~d; });
    case 0xEE: // SRCPAINT
        return WithSource(dst, src, w, h, [](U s, U d) { return s | d; });
    case 0x88: // SRCAND
        return WithSource(dst, src, w, h, [](U s, U d) { return s & d; });
    case 0x66: // SRCINVERT
        return WithSource(dst, src, w, h, [](U s, U d) { return s ^ d; });
    case 0x44: // SRCERASE
        return WithSource(dst, src, w, h, [](U s, U d) { return s & ~d; });
    case 0x33: // NOTSRCCOPY
        return WithSource(dst, src, w, h, [](U s, U) { return ~s; });
    case 0x11: // NOTSRCERASE
        return WithSource(dst, src, w, h, [](U s, U d) { return ~(s | d); });
    case 0xC0: // MERGECOPY
        return WithSource(dst, src, w, h, [p](U s, U) { return p & s; });
    case 0xBB: // MERGEPAINT
        return WithSource(dst, src, w, h, [](U s, U d) { return ~s | d; });
    case 0xFB: // PATPAINT
        return WithSource(dst, src, w, h, [p](U s, U d) { return p | ~s | d; });
    case 0xB8: // PSDPxax, the classic "copy pattern where the source is black"
        return WithSource(dst, src, w, h, [p](U s, U d) { return ((p ^ d) & s) ^ p; });
    default:
        if (src.first == nullptr)
            return OnDest(dst, w, h, [rop = AnyRop(ropIndex, p)](U d) { return rop(0, d); });
        return WithSource(dst, src, w, h, AnyRop(ropIndex, p));
    }
}

void ColorRowToMono(const std::uint32_t* src, std::uint32_t* out, int count,
                    std::uint32_t background)
{
    SourceRow(out, src, count,
              [background](U s, U) { return (s & kPixelMask) == background ? kWhitePixel : 0u; });
}

void MonoRowToColor(const std::uint32_t* src, std::uint32_t* out, int count, std::uint32_t text,
                    std::uint32_t background)
{
    SourceRow(out, src, count, [text, background](U s, U) { return s != 0 ? background : text; });
}

} // namespace orva::gdi
