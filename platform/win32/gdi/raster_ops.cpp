#include "raster_ops.h"

#include "pixel_format.h"

#include <cstring>
#include <type_traits>

namespace orva::gdi
{
namespace
{

using U = std::uint32_t;

constexpr U ColorBits(U value)
{
    return value & kPixelMask;
}

// How the source is read: as it is, or converted (SourceFormat).
struct AsItIs
{
    U operator()(U s) const { return s; }
};
struct ColorToMono
{
    U background;
    U operator()(U s) const { return s == background ? kWhitePixel : 0u; }
};
struct MonoToColor
{
    U text, background;
    U operator()(U s) const { return s != 0 ? background : text; }
};

// Rows are worked in blocks of a fixed number of pixels, which the compiler
// keeps in vector registers: as many blocks of 32 as fit, then one of 16, 8
// and 4 where they fit, and the last few pixels one at a time. The
// destination never overlaps the source (BlitDevice copies a source that
// shares the destination's bitmap), which __restrict tells the compiler.
// Pixels hold 24 bits, so only the operations that invert an input keep their
// results to the colour bits (ColorBits). A block wider than 8 is two halves:
// the compiler unrolls a loop of 8 whole into vector instructions, but keeps
// a loop of 16 a loop.
template <int Width, class Read, class Op>
void SourceBlock(U* __restrict dst, const U* __restrict src, Read read, Op op)
{
    if constexpr (Width > 8)
    {
        SourceBlock<Width / 2>(dst, src, read, op);
        SourceBlock<Width / 2>(dst + Width / 2, src + Width / 2, read, op);
    }
    else
    {
        for (int k = 0; k < Width; ++k)
            dst[k] = op(read(src[k]), dst[k]);
    }
}

template <int Width, class Op> void DestBlock(U* dst, Op op)
{
    if constexpr (Width > 8)
    {
        DestBlock<Width / 2>(dst, op);
        DestBlock<Width / 2>(dst + Width / 2, op);
    }
    else
    {
        for (int k = 0; k < Width; ++k)
            dst[k] = op(dst[k]);
    }
}

template <class Read, class Op>
void SourceRow(U* __restrict dst, const U* __restrict src, int n, Read read, Op op)
{
    int i = 0;
    for (; i + 32 <= n; i += 32)
        SourceBlock<32>(dst + i, src + i, read, op);
    if (i + 16 <= n)
    {
        SourceBlock<16>(dst + i, src + i, read, op);
        i += 16;
    }
    if (i + 8 <= n)
    {
        SourceBlock<8>(dst + i, src + i, read, op);
        i += 8;
    }
    if (i + 4 <= n)
    {
        SourceBlock<4>(dst + i, src + i, read, op);
        i += 4;
    }
    for (; i < n; ++i)
        SourceBlock<1>(dst + i, src + i, read, op);
}

template <class Op> void DestRow(U* dst, int n, Op op)
{
    int i = 0;
    for (; i + 32 <= n; i += 32)
        DestBlock<32>(dst + i, op);
    if (i + 16 <= n)
    {
        DestBlock<16>(dst + i, op);
        i += 16;
    }
    if (i + 8 <= n)
    {
        DestBlock<8>(dst + i, op);
        i += 8;
    }
    if (i + 4 <= n)
    {
        DestBlock<4>(dst + i, op);
        i += 4;
    }
    for (; i < n; ++i)
        DestBlock<1>(dst + i, op);
}

// The operation `op(s, d)` on every row of a block.
template <class Read, class Op>
void WithSource(DstRows dst, SrcRows src, int width, int height, Read read, Op op)
{
    for (int y = 0; y < height; ++y, dst.first += dst.stride, src.first += src.stride)
        SourceRow(dst.first, src.first, width, read, op);
}

// The operation `op(d)` on every row of a block; a column of single pixels
// (the side of a frame) pixel by pixel.
template <class Op> void OnDest(DstRows dst, int width, int height, Op op)
{
    if (width == 1)
    {
        for (int y = 0; y < height; ++y, dst.first += dst.stride)
            DestBlock<1>(dst.first, op);
        return;
    }
    for (int y = 0; y < height; ++y, dst.first += dst.stride)
        DestRow(dst.first, width, op);
}

void Fill(DstRows dst, int width, int height, U pixel)
{
    OnDest(dst, width, height, [pixel = ColorBits(pixel)](U) { return pixel; });
}

template <class Read> void Copy(DstRows dst, SrcRows src, int width, int height, Read read)
{
    if constexpr (std::is_same_v<Read, AsItIs>)
    {
        for (int y = 0; y < height; ++y, dst.first += dst.stride, src.first += src.stride)
            std::memcpy(dst.first, src.first, static_cast<std::size_t>(width) * sizeof(U));
    }
    else
    {
        WithSource(dst, src, width, height, read, [](U s, U) { return s; });
    }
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
        return ColorBits((s & d & sd) | (s & ~d & sD) | (~s & d & Sd) | (~s & ~d & SD));
    }
    U sd, sD, Sd, SD; // source set or clear (s, S), destination set or clear (d, D)
};

template <class Read>
void Apply(unsigned ropIndex, DstRows dst, SrcRows src, Read read, U p, int w, int h)
{
    switch (ropIndex)
    {
    case 0xCC: // SRCCOPY
        return Copy(dst, src, w, h, read);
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
        return OnDest(dst, w, h, [](U d) { return ColorBits(~d); });
    case 0xEE: // SRCPAINT
        return WithSource(dst, src, w, h, read, [](U s, U d) { return s | d; });
    case 0x88: // SRCAND
        return WithSource(dst, src, w, h, read, [](U s, U d) { return s & d; });
    case 0x66: // SRCINVERT
        return WithSource(dst, src, w, h, read, [](U s, U d) { return s ^ d; });
    case 0x44: // SRCERASE
        return WithSource(dst, src, w, h, read, [](U s, U d) { return s & ~d; });
    case 0x33: // NOTSRCCOPY
        return WithSource(dst, src, w, h, read, [](U s, U) { return ColorBits(~s); });
    case 0x11: // NOTSRCERASE
        return WithSource(dst, src, w, h, read, [](U s, U d) { return ColorBits(~(s | d)); });
    case 0xC0: // MERGECOPY
        return WithSource(dst, src, w, h, read, [p](U s, U) { return p & s; });
    case 0xBB: // MERGEPAINT
        return WithSource(dst, src, w, h, read, [](U s, U d) { return ColorBits(~s | d); });
    case 0xFB: // PATPAINT
        return WithSource(dst, src, w, h, read, [p](U s, U d) { return ColorBits(p | ~s | d); });
    case 0xB8: // PSDPxax, the classic "copy pattern where the source is black"
        return WithSource(dst, src, w, h, read, [p](U s, U d) { return ((p ^ d) & s) ^ p; });
    default:
        if (src.first == nullptr)
            return OnDest(dst, w, h, [rop = AnyRop(ropIndex, p)](U d) { return rop(0, d); });
        return WithSource(dst, src, w, h, read, AnyRop(ropIndex, p));
    }
}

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

void ApplyRop(unsigned ropIndex, DstRows dst, SrcRows src, const SourceFormat& from,
              std::uint32_t pattern, int width, int height)
{
    // Rows that follow each other in memory are worked as one long row.
    const auto w = static_cast<std::size_t>(width);
    if (height > 1 && dst.stride == w && (src.first == nullptr || src.stride == w))
    {
        width *= height;
        height = 1;
    }
    switch (from.conversion)
    {
    case SourceFormat::Conversion::ColorToMono:
        return Apply(ropIndex, dst, src, ColorToMono{from.background}, pattern, width, height);
    case SourceFormat::Conversion::MonoToColor:
        return Apply(ropIndex, dst, src, MonoToColor{from.text, from.background}, pattern, width,
                     height);
    default:
        return Apply(ropIndex, dst, src, AsItIs{}, pattern, width, height);
    }
}

} // namespace orva::gdi
