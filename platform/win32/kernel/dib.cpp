/*
 * Turns a packed DIB's bytes into a Dib. ParseHeader reads the header size, then a core or info
 * header, checks it, then reads the channel masks and colour table, leaving the cursor where the
 * pixels begin. ParseDib and ParseIconImage take the pixel rows from that point, since pixels
 * follow the colour table directly. ParseIconImage also halves the stored height to split colour
 * rows from mask rows. Row, IndexAt, IndexesOfRow, ColorAt and MaskAt read those rows, turning the
 * picture's top-first y into the stored order.
 */
#include "dib.h"

#include "byte_cursor.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace orva::kernel
{

namespace
{

constexpr DWORD kCoreHeaderSize = 12;
constexpr DWORD kInfoHeaderSize = 40;

bool IsKnownHeaderSize(DWORD size)
{
    // BITMAPCOREHEADER, BITMAPINFOHEADER, its two mask extensions, V4 and V5
    return size == kCoreHeaderSize || size == kInfoHeaderSize || size == 52 || size == 56 ||
           size == 108 || size == 124;
}

bool IsKnownBitCount(WORD bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

BYTE Channel(DWORD pixel, DWORD mask)
{
    // A mask of 0 gives 0 for that channel.
    if (mask == 0)
        return 0;
    // The mask is taken as one run of set bits: shift finds its lowest bit and width its length.
    const int shift = std::countr_zero(mask);
    const DWORD value = (pixel & mask) >> shift;
    const int width = std::popcount(mask >> shift);
    // With 8 or more bits the top 8 are kept, so a 10-bit channel drops its low 2 bits.
    if (width >= 8)
        return static_cast<BYTE>(value >> (width - 8));
    // Shorter channels are scaled to 0..255 with rounding: a 5-bit value of 16 gives
    // (16*255+15)/31 = 132, and 31 gives 255.
    const DWORD maximum = (DWORD{1} << width) - 1;
    return static_cast<BYTE>((value * 255 + maximum / 2) / maximum);
}

// What the header tells beyond the Dib's own fields.
struct HeaderFields
{
    DWORD size = 0;
    LONG rows = 0; // the stored height: negative for rows stored top row first
    WORD planes = 0;
    DWORD colorsUsed = 0;
    std::size_t entrySize = 4; // RGBQUAD, or RGBTRIPLE after a core header
};

void ReadMasks(ByteCursor& cursor, Dib& dib)
{
    dib.redMask = cursor.U32();
    dib.greenMask = cursor.U32();
    dib.blueMask = cursor.U32();
}

// BITMAPCOREHEADER: 16-bit sizes, no compression, RGBTRIPLE colours.
void ReadCoreHeader(ByteCursor& cursor, Dib& dib, HeaderFields& header)
{
    dib.width = cursor.U16();
    // Core sizes are unsigned 16-bit values, so a core header always gives a bottom-up height and
    // a width of at most 65535.
    header.rows = cursor.U16();
    header.planes = cursor.U16();
    dib.bitCount = cursor.U16();
    header.entrySize = 3;
}

// BITMAPINFOHEADER and its longer forms, which hold the channel masks; the
// cursor is left at the header's end, past the fields not read.
void ReadInfoHeader(std::span<const BYTE> packed, ByteCursor& cursor, Dib& dib,
                    HeaderFields& header)
{
    dib.width = cursor.S32();
    header.rows = cursor.S32();
    header.planes = cursor.U16();
    dib.bitCount = cursor.U16();
    dib.compression = cursor.U32();
    cursor.Skip(12); // biSizeImage, biXPelsPerMeter, biYPelsPerMeter
    header.colorsUsed = cursor.U32();
    cursor.Skip(4); // biClrImportant
    // Every longer header (52, 56, 108 or 124 bytes) stores the red, green and blue masks right
    // after the 40 info bytes.
    if (header.size > kInfoHeaderSize)
        ReadMasks(cursor, dib);
    // ParseHeader has checked header.size against the data, so this repositioning stays inside it
    // and passes over whatever the longer header holds after the three masks.
    cursor = ByteCursor(packed, header.size);
}

bool IsValidHeader(const Dib& dib, const HeaderFields& header)
{
    // The most negative height is refused because ParseDib negates a negative height, which would
    // overflow for that value.
    return header.planes == 1 && IsKnownBitCount(dib.bitCount) && dib.width > 0 &&
           header.rows != 0 && header.rows != std::numeric_limits<LONG>::min();
}

// BI_BITFIELDS masks follow a BITMAPINFOHEADER; BI_RGB has fixed ones for 16
// and 32 bits. Run-length, JPEG and PNG pixels are not read here.
bool ReadChannelMasks(ByteCursor& cursor, const HeaderFields& header, Dib& dib)
{
    if (dib.compression == kDibBitfields)
    {
        // BI_BITFIELDS is accepted only for 16 and 32 bits, the depths whose pixels ColorAt passes
        // through the masks.
        if (dib.bitCount != 16 && dib.bitCount != 32)
            return false;
        // After a bare 40-byte header the three masks follow it; longer headers already held them.
        if (header.size == kInfoHeaderSize)
            ReadMasks(cursor, dib);
        return true;
    }
    if (dib.compression != kDibRgb)
        return false;
    // BI_RGB 16-bit pixels are 5-5-5 with the top bit unused, and 32-bit ones are 8-8-8 with the
    // top byte unused. Other depths keep zero masks, as they read through the palette or, at 24
    // bits, straight from the bytes.
    if (dib.bitCount == 16)
    {
        dib.redMask = 0x7C00;
        dib.greenMask = 0x03E0;
        dib.blueMask = 0x001F;
    }
    else if (dib.bitCount == 32)
    {
        dib.redMask = 0xFF0000;
        dib.greenMask = 0x00FF00;
        dib.blueMask = 0x0000FF;
    }
    return true;
}

// The colour table: read as the palette up to 8 bits per pixel, passed over above.
bool ReadColorTable(ByteCursor& cursor, const HeaderFields& header, Dib& dib)
{
    std::size_t entries = header.colorsUsed;
    if (dib.bitCount <= 8)
    {
        const std::size_t maximum = std::size_t{1} << dib.bitCount;
        // With colorsUsed 0 a palette image gets the full table: 4 bits per pixel means 16
        // entries, or 64 bytes after an info header.
        if (entries == 0)
            entries = maximum;
        // A table larger than the pixel indexes can reach is refused.
        if (entries > maximum)
            return false;
    }
    // Dividing instead of multiplying keeps a huge colorsUsed from overflowing entries *
    // entrySize. For 16, 24 and 32 bits the colorsUsed entries are still consumed, since the
    // pixels follow them.
    if (!cursor.Ok() || entries > cursor.Remaining() / header.entrySize)
        return false;
    const auto table = cursor.Bytes(entries * header.entrySize);
    if (dib.bitCount <= 8)
    {
        dib.palette.reserve(entries);
        for (std::size_t i = 0; i < entries; ++i)
        {
            const auto entry = table.subspan(i * header.entrySize, 3);
            // Entries store blue, green, red in that order; the fourth byte of an RGBQUAD is
            // ignored.
            dib.palette.push_back(RGB(entry[2], entry[1], entry[0]));
        }
    }
    return true;
}

// Parses header, masks and colour table; `rowsInHeader` receives the stored
// height before an icon's mask rows are taken out.
std::optional<Dib> ParseHeader(std::span<const BYTE> packed, LONG& rowsInHeader, ByteCursor& cursor)
{
    Dib dib;
    HeaderFields header;
    header.size = cursor.U32();
    // Checking the size against the data keeps ReadInfoHeader's jump to the header's end inside
    // the data.
    if (!cursor.Ok() || !IsKnownHeaderSize(header.size) || header.size > packed.size())
        return std::nullopt;
    if (header.size == kCoreHeaderSize)
        ReadCoreHeader(cursor, dib, header);
    else
        ReadInfoHeader(packed, cursor, dib, header);
    rowsInHeader = header.rows;
    if (!cursor.Ok() || !IsValidHeader(dib, header) || !ReadChannelMasks(cursor, header, dib) ||
        !ReadColorTable(cursor, header, dib))
        return std::nullopt;
    // info runs from the data's start to the colour table's end, so it also covers masks read
    // after a 40-byte header.
    dib.info = packed.first(cursor.Offset());
    return dib;
}

} // namespace

std::size_t DibStride(LONG width, WORD bitCount)
{
    // The product is taken in 64 bits so a wide image cannot overflow. For example, 3 pixels at 24
    // bits is 72 bits, rounded up to 96 bits or 12 bytes, and 10 pixels at 1 bit round up to 4
    // bytes.
    const std::uint64_t bitsPerRow = static_cast<std::uint64_t>(width) * bitCount;
    return static_cast<std::size_t>((bitsPerRow + 31) / 32 * 4);
}

std::optional<Dib> ParseDib(std::span<const BYTE> packed)
{
    ByteCursor cursor(packed);
    LONG rows = 0;
    auto dib = ParseHeader(packed, rows, cursor);
    if (!dib)
        return std::nullopt;
    dib->topDown = rows < 0;
    // IsValidHeader has excluded the most negative LONG, so this negation cannot overflow.
    dib->height = rows < 0 ? -rows : rows;
    if (dib->topDown && dib->compression != kDibRgb && dib->compression != kDibBitfields)
        return std::nullopt;
    dib->stride = DibStride(dib->width, dib->bitCount);
    // The size is computed and checked in 64 bits against what remains before any pixel bytes are
    // taken.
    const std::uint64_t size = static_cast<std::uint64_t>(dib->stride) * dib->height;
    if (size > cursor.Remaining())
        return std::nullopt;
    dib->bits = cursor.Bytes(static_cast<std::size_t>(size));
    return dib;
}

std::optional<IconImage> ParseIconImage(std::span<const BYTE> data)
{
    ByteCursor cursor(data);
    LONG rows = 0;
    auto dib = ParseHeader(data, rows, cursor);
    // Icon images are bottom-up and their header counts colour and mask rows.
    if (!dib || rows <= 0 || rows % 2 != 0)
        return std::nullopt;
    IconImage icon;
    icon.color = std::move(*dib);
    // A 32x32 icon stores a height of 64: 32 colour rows, then 32 mask rows.
    icon.color.height = rows / 2;
    icon.color.stride = DibStride(icon.color.width, icon.color.bitCount);
    icon.maskStride = DibStride(icon.color.width, 1);
    // At 32 pixels and 4 bits the colour rows take 16 bytes and the mask rows 4, so 512 + 128 =
    // 640 bytes must remain.
    const std::uint64_t colorSize =
        static_cast<std::uint64_t>(icon.color.stride) * icon.color.height;
    const std::uint64_t maskSize = static_cast<std::uint64_t>(icon.maskStride) * icon.color.height;
    if (colorSize + maskSize > cursor.Remaining())
        return std::nullopt;
    icon.color.bits = cursor.Bytes(static_cast<std::size_t>(colorSize));
    // The mask starts right where the colour pixels end.
    icon.mask = cursor.Bytes(static_cast<std::size_t>(maskSize));
    return icon;
}

std::span<const BYTE> Dib::Row(LONG y) const
{
    // Bottom-up rows are flipped: with a height of 4, y 0 reads stored row 3.
    const LONG stored = topDown ? y : height - 1 - y;
    return bits.subspan(static_cast<std::size_t>(stored) * stride, stride);
}

BYTE Dib::IndexAt(LONG x, LONG y) const
{
    if (bitCount > 8)
        return 0;
    const auto line = Row(y);
    const std::size_t bit = static_cast<std::size_t>(x) * bitCount;
    // Pixels are packed from each byte's high bits. At 4 bits, x 3 is bit 12, in byte 1 with shift
    // 0 (the low nibble); at 1 bit, x 0 has shift 7.
    const int shift = 8 - bitCount - static_cast<int>(bit % 8);
    return static_cast<BYTE>((line[bit / 8] >> shift) & ((1u << bitCount) - 1));
}

void Dib::IndexesOfRow(LONG y, std::span<BYTE> out) const
{
    // Only as many entries as both out and the row width allow are written; the rest of out is
    // left untouched.
    const std::size_t count = std::min(out.size(), static_cast<std::size_t>(width));
    if (bitCount > 8)
    {
        // Deeper images have no indexes, so their entries read as 0, as IndexAt gives.
        std::fill_n(out.begin(), count, BYTE{0});
        return;
    }
    const auto line = Row(y);
    if (bitCount == 8)
    {
        std::copy_n(line.begin(), count, out.begin());
        return;
    }
    // Several pixels to a byte, the leftmost in its highest bits.
    const std::size_t perByte = 8u / bitCount;
    const unsigned mask = (1u << bitCount) - 1;
    for (std::size_t x = 0; x < count; ++x)
    {
        // At 4 bits, x 0 has shift 4 (the high nibble) and x 1 has shift 0; at 2 bits, x 0..3 have
        // shifts 6, 4, 2 and 0.
        const unsigned shift = 8u - bitCount * static_cast<unsigned>(x % perByte + 1);
        out[x] = static_cast<BYTE>((line[x / perByte] >> shift) & mask);
    }
}

COLORREF Dib::ColorAt(LONG x, LONG y) const
{
    if (bitCount <= 8)
    {
        const BYTE index = IndexAt(x, y);
        // A palette shorter than the index range, from a small colorsUsed, leaves some indexes
        // without a colour.
        return index < palette.size() ? palette[index] : RGB(0, 0, 0);
    }
    const auto line = Row(y);
    const std::size_t at = static_cast<std::size_t>(x) * (bitCount / 8);
    DWORD pixel = 0;
    // Bytes are assembled little-endian: 16-bit bytes 1F 7C give 0x7C1F, which the 5-5-5 masks
    // turn into red 255, green 0, blue 255.
    for (std::size_t i = 0; i < bitCount / 8u; ++i)
        pixel |= static_cast<DWORD>(line[at + i]) << (8 * i);
    // 24-bit pixels are stored blue, green, red and have zero masks, so they are read straight
    // from the bytes.
    if (bitCount == 24)
        return RGB(line[at + 2], line[at + 1], line[at]);
    return RGB(Channel(pixel, redMask), Channel(pixel, greenMask), Channel(pixel, blueMask));
}

bool IconImage::MaskAt(LONG x, LONG y) const
{
    // Mask rows are always bottom-up, since ParseIconImage accepts only a positive stored height.
    const LONG stored = color.height - 1 - y;
    const BYTE byte =
        mask[static_cast<std::size_t>(stored) * maskStride + static_cast<std::size_t>(x) / 8];
    // The leftmost pixel sits in each byte's highest bit.
    return ((byte >> (7 - x % 8)) & 1) != 0;
}

} // namespace orva::kernel
