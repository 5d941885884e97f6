/*
 * Checks ParseDib and ParseIconImage on bitmaps built with dib_builder.h: an info header, an
 * optional colour table, then pixel rows each padded to 4 bytes. The parsed picture gives width, a
 * positive height, topDown, stride, palette and the header bytes. Pixel reads take x and y with y
 * = 0 at the top, in either storage order. The tests cover row order, each bit depth, row index
 * copies, bitfield masks, the 12-byte core header, an index past the table, malformed headers, and
 * icon images whose height counts colour and mask rows together.
 */
#include "kernel/dib.h"

#include "dib_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orva::kernel::ParseDib;
using orva::kernel::ParseIconImage;
using test::Bytes;
using test::info_header;

namespace
{

// 3 x 2, 8 bits, bottom-up: stored rows are bottom first, each padded to 4 bytes.
std::vector<BYTE> small_8bit(std::int32_t height = 2)
{
    // Four colours are used. A row of 3 pixels at 8 bits takes 3 bytes, padded to a stride of 4.
    Bytes b = info_header(3, height, 8, 0, 4);
    // Each entry is stored as blue, green, red, 0, so 0x00FF0000 is red.
    b.u32(0x00000000).u32(0x00FF0000).u32(0x0000FF00).u32(0x000000FF); // black red green blue
    b.u8(1).u8(2).u8(3).u8(0);                                         // first stored row
    b.u8(3).u8(2).u8(1).u8(0);
    return b;
}

TEST(Dib, BottomUpEightBitRowsReadTopFirst)
{
    const auto bytes = small_8bit();
    const auto dib = ParseDib(bytes);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->width, 3);
    EXPECT_EQ(dib->height, 2);
    EXPECT_FALSE(dib->topDown);
    EXPECT_EQ(dib->stride, 4u);
    EXPECT_EQ(dib->palette.size(), 4u);
    // The header's 40 bytes plus 4 colours of 4 bytes each.
    EXPECT_EQ(dib->info.size(), 40u + 16u);
    // the top row is the one stored last
    EXPECT_EQ(dib->IndexAt(0, 0), 3);
    // The last stored row is the top one. Its first index is 3, which is blue.
    EXPECT_EQ(dib->ColorAt(0, 0), RGB(0, 0, 255));
    // Row y = 1 is the first stored row, whose first index 1 is red.
    EXPECT_EQ(dib->ColorAt(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(dib->ColorAt(2, 1), RGB(0, 0, 255));
}

TEST(Dib, NegativeHeightIsTopDown)
{
    // Height -2 stores the top row first, so pixel (0, 0) is index 1, red. The reported height is
    // 2.
    const auto bytes = small_8bit(-2);
    const auto dib = ParseDib(bytes);
    ASSERT_TRUE(dib);
    EXPECT_TRUE(dib->topDown);
    EXPECT_EQ(dib->height, 2);
    EXPECT_EQ(dib->ColorAt(0, 0), RGB(255, 0, 0));
}

struct DepthCase
{
    WORD bits;
    std::vector<BYTE> row; // one stored row, padded
    COLORREF first;        // colour of pixel 0
    COLORREF second;       // colour of pixel 1
};

TEST(Dib, EveryDepthReadsItsPixels)
{
    // At 1 bit, pixel 0 is bit 7 and pixel 1 is bit 6. At 4 bits the high nibble comes first.
    // Table entries 0x00010203 and 0x00040506 read as RGB(1, 2, 3) and RGB(4, 5, 6). At 16 bits,
    // 0x7C00 is full red and 0x001F is full blue, each 5-bit 31 reading as 255. At 24 bits, 6
    // bytes pad to 8. At 32 bits the fourth byte of each pixel is not colour.
    const std::vector<DepthCase> cases = {
        {1, {0b0100'0000, 0, 0, 0}, RGB(1, 2, 3), RGB(4, 5, 6)},
        {4, {0x01, 0, 0, 0}, RGB(1, 2, 3), RGB(4, 5, 6)},
        {16, {0x00, 0x7C, 0x1F, 0x00}, RGB(255, 0, 0), RGB(0, 0, 255)}, // 5-5-5
        {24, {0x30, 0x20, 0x10, 0x01, 0x02, 0x03, 0, 0}, RGB(0x10, 0x20, 0x30), RGB(3, 2, 1)},
        {32, {0x30, 0x20, 0x10, 0, 0x01, 0x02, 0x03, 0}, RGB(0x10, 0x20, 0x30), RGB(3, 2, 1)},
    };
    for (const auto& c : cases)
    {
        // Only depths up to 8 get a colour table, with 2 entries.
        Bytes b = info_header(2, 1, c.bits, 0, c.bits <= 8 ? 2 : 0);
        if (c.bits <= 8)
            b.u32(0x00010203).u32(0x00040506);
        b.append(c.row);
        const std::vector<BYTE> bytes = b;
        const auto dib = ParseDib(bytes);
        ASSERT_TRUE(dib) << c.bits;
        EXPECT_EQ(dib->stride, c.row.size()) << c.bits;
        EXPECT_EQ(dib->ColorAt(0, 0), c.first) << c.bits;
        EXPECT_EQ(dib->ColorAt(1, 0), c.second) << c.bits;
    }
}

// A row's indexes at once are each pixel's own, across partly used bytes and
// in both storage orders; a picture without a palette has none.
TEST(Dib, RowIndexesAreThePixelsIndexes)
{
    // Width 11 leaves part of the last byte unused: 11 bits need 2 bytes, and 11 nibbles need 6
    // bytes.
    for (WORD bits : std::vector<WORD>{1, 4, 8, 24})
        for (std::int32_t height : {2, -2})
        {
            SCOPED_TRACE(std::to_string(bits) + " bits, height " + std::to_string(height));
            const std::int32_t width = 11;
            Bytes b = info_header(width, height, bits, 0, bits <= 8 ? 2 : 0);
            if (bits <= 8)
                b.u32(0x00010203).u32(0x00040506);
            const std::size_t stride = orva::kernel::DibStride(width, bits);
            for (std::size_t i = 0; i < 2 * stride; ++i)
                b.u8(static_cast<BYTE>(bits == 8 ? i % 2 : 0x5A + 37 * i));
            const std::vector<BYTE> bytes = b;
            const auto dib = ParseDib(bytes);
            ASSERT_TRUE(dib);
            for (LONG y = 0; y < 2; ++y)
            {
                // Filled with 0xEE so an entry the call leaves unwritten shows. At 24 bits every
                // entry must come back 0.
                std::vector<BYTE> row(static_cast<std::size_t>(width), 0xEE);
                dib->IndexesOfRow(y, row);
                for (LONG x = 0; x < width; ++x)
                    EXPECT_EQ(row[static_cast<std::size_t>(x)], bits <= 8 ? dib->IndexAt(x, y) : 0)
                        << "pixel " << x << ", " << y;
            }
            // A buffer of 3 receives only the first three pixels.
            std::vector<BYTE> first(3, 0xEE);
            dib->IndexesOfRow(0, first);
            EXPECT_EQ(first[2], dib->IndexAt(2, 0)) << "a shorter row takes the first pixels";
        }
}

TEST(Dib, BitfieldsMasksFollowTheInfoHeader)
{
    // Compression 3 is BI_BITFIELDS. Three masks follow the header, and under 5-6-5 the pixel
    // 0x07E0 is full green.
    Bytes b = info_header(1, 1, 16, 3);
    b.u32(0xF800).u32(0x07E0).u32(0x001F); // 5-6-5
    b.u16(0x07E0).u16(0);
    const std::vector<BYTE> bytes = b;
    const auto dib = ParseDib(bytes);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->ColorAt(0, 0), RGB(0, 255, 0));
}

TEST(Dib, CoreHeaderUsesThreeByteColors)
{
    Bytes b;
    // Core header of 12 bytes: width 2, height 1, 1 plane and 1 bit, each as a 16-bit field. The
    // table follows with 3 bytes per colour.
    b.u32(12).u16(2).u16(1).u16(1).u16(1);
    b.u8(3).u8(2).u8(1).u8(6).u8(5).u8(4); // RGBTRIPLEs: blue, green, red
    b.u8(0b0100'0000).u8(0).u8(0).u8(0);
    const std::vector<BYTE> bytes = b;
    const auto dib = ParseDib(bytes);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->ColorAt(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(dib->ColorAt(1, 0), RGB(4, 5, 6));
}

TEST(Dib, IndexPastTheColorTableReadsBlack)
{
    // The table has one colour, but the pixel uses index 7.
    Bytes b = info_header(1, 1, 8, 0, 1);
    b.u32(0x00FFFFFF).u8(7).u8(0).u8(0).u8(0);
    const std::vector<BYTE> bytes = b;
    const auto dib = ParseDib(bytes);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->ColorAt(0, 0), RGB(0, 0, 0));
}

TEST(Dib, MalformedInputsFail)
{
    const auto good = small_8bit();
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
    };
    auto with = [&](std::size_t offset, std::uint32_t value)
    { return test::patched(good, offset, value); };
    auto with16 = [&](std::size_t offset, std::uint32_t value)
    { return test::patched(good, offset, value, 2); };
    // Offset 32 is the colours-used count. 0x40000000 entries of 4 bytes make 2^32 bytes, one past
    // the 32-bit range. The bit count at offset 14 is set to 16 so the 8-bit limit on colours does
    // not apply.
    auto sixteenBitsWithHugeTable = with(32, 0x40000000);
    sixteenBitsWithHugeTable[14] = 16;
    // Patch offsets: 0 header size, 4 width, 8 height, 12 planes, 14 bit count, 16 compression, 32
    // colours used.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"header cut short", std::vector<BYTE>(good.begin(), good.begin() + 20)},
        {"colour table cut short", std::vector<BYTE>(good.begin(), good.begin() + 50)},
        {"last pixel row missing", std::vector<BYTE>(good.begin(), good.end() - 1)},
        {"unknown header size", with(0, 41)},
        {"header larger than data", with(0, 124)},
        {"zero width", with(4, 0)},
        {"negative width", with(4, 0xFFFFFFFF)},
        {"zero height", with(8, 0)},
        {"most negative height", with(8, 0x80000000)},
        {"huge height", with(8, 0x7FFFFFFF)},
        {"two planes", with16(12, 2)},
        {"seven bits", with16(14, 7)},
        {"run-length pixels", with(16, 1)},
        {"bitfields at eight bits", with(16, 3)},
        {"more colours than the depth holds", with(32, 257)},
        {"colour table past the data", sixteenBitsWithHugeTable},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(ParseDib(c.bytes)) << c.what;
    }
}

TEST(Dib, IconImageSplitsColorAndMask)
{
    // 2 x 2 at 4 bits: the header counts 4 rows (2 colour, 2 mask).
    Bytes b = info_header(2, 4, 4, 0, 2);
    b.u32(0x00000000).u32(0x00FFFFFF);
    // 0x10 holds index 1, white, for pixel 0 and index 0, black, for pixel 1. Stored first, this
    // is row y = 1.
    b.u8(0x10).u8(0).u8(0).u8(0); // bottom colour row: white, black
    b.u8(0x01).u8(0).u8(0).u8(0); // top colour row: black, white
    // Mask rows are 1 bit per pixel and padded to 4 bytes. Bit 7 set marks pixel (0, 1) in the
    // mask.
    b.u8(0x80).u8(0).u8(0).u8(0); // bottom mask row: first pixel transparent
    b.u8(0x00).u8(0).u8(0).u8(0);
    const std::vector<BYTE> bytes = b;
    const auto icon = ParseIconImage(bytes);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->color.height, 2);
    EXPECT_EQ(icon->color.ColorAt(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(icon->color.ColorAt(0, 1), RGB(255, 255, 255));
    EXPECT_TRUE(icon->MaskAt(0, 1));
    EXPECT_FALSE(icon->MaskAt(0, 0));
    EXPECT_FALSE(icon->MaskAt(1, 1));

    // One byte short of the last mask row must fail.
    EXPECT_FALSE(ParseIconImage(std::vector<BYTE>(bytes.begin(), bytes.end() - 1)));
    auto odd = bytes;
    // Offset 8 is the height. A height of 3 cannot be split evenly into colour and mask rows.
    odd[8] = 3;
    EXPECT_FALSE(ParseIconImage(odd));
}

} // namespace
