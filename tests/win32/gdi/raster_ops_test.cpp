// Truth tables of the raster operations on colour and monochrome pixels, and
// the two colour/monochrome conversions of BitBlt; the row functions' fast
// forms against the operations' definition.
#include "gdi_leak_check.h"

#include "gdi/raster_ops.h"
#include "gdi/window_surface.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace
{

// A memory DC holding a new bitmap, both gone at the end of the scope.
struct MemoryDC
{
    MemoryDC(int w, int h, bool mono)
    {
        hdc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(w, h, 1, mono ? 1 : 32, nullptr);
        old = SelectObject(hdc, bitmap);
    }
    ~MemoryDC()
    {
        SelectObject(hdc, old);
        DeleteDC(hdc);
        DeleteObject(bitmap);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC hdc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// Runs `rop` on one pixel: destination `d`, source `s`, a solid brush of `p`.
COLORREF Apply(DWORD rop, COLORREF p, COLORREF s, COLORREF d, bool mono)
{
    MemoryDC dst(1, 1, mono), src(1, 1, mono);
    SetPixel(dst.hdc, 0, 0, d);
    SetPixel(src.hdc, 0, 0, s);
    HBRUSH brush = CreateSolidBrush(p);
    HGDIOBJ oldBrush = SelectObject(dst.hdc, brush);
    EXPECT_TRUE(BitBlt(dst.hdc, 0, 0, 1, 1, src.hdc, 0, 0, rop));
    COLORREF result = GetPixel(dst.hdc, 0, 0);
    SelectObject(dst.hdc, oldBrush);
    DeleteObject(brush);
    return result;
}

struct NamedRop
{
    const char* name;
    DWORD rop;
    std::function<unsigned(unsigned p, unsigned s, unsigned d)> f;
};

const NamedRop kNamedRops[] = {
    {"SRCCOPY", SRCCOPY, [](unsigned, unsigned s, unsigned) { return s; }},
    {"SRCPAINT", SRCPAINT, [](unsigned, unsigned s, unsigned d) { return s | d; }},
    {"SRCAND", SRCAND, [](unsigned, unsigned s, unsigned d) { return s & d; }},
    {"SRCINVERT", SRCINVERT, [](unsigned, unsigned s, unsigned d) { return s ^ d; }},
    {"SRCERASE", SRCERASE, [](unsigned, unsigned s, unsigned d) { return s & ~d; }},
    {"NOTSRCCOPY", NOTSRCCOPY, [](unsigned, unsigned s, unsigned) { return ~s; }},
    {"NOTSRCERASE", NOTSRCERASE, [](unsigned, unsigned s, unsigned d) { return ~(s | d); }},
    {"MERGECOPY", MERGECOPY, [](unsigned p, unsigned s, unsigned) { return p & s; }},
    {"MERGEPAINT", MERGEPAINT, [](unsigned, unsigned s, unsigned d) { return ~s | d; }},
    {"PATCOPY", PATCOPY, [](unsigned p, unsigned, unsigned) { return p; }},
    {"PATPAINT", PATPAINT, [](unsigned p, unsigned s, unsigned d) { return p | ~s | d; }},
    {"PATINVERT", PATINVERT, [](unsigned p, unsigned, unsigned d) { return p ^ d; }},
    {"DSTINVERT", DSTINVERT, [](unsigned, unsigned, unsigned d) { return ~d; }},
    {"BLACKNESS", BLACKNESS, [](unsigned, unsigned, unsigned) { return 0u; }},
    {"WHITENESS", WHITENESS, [](unsigned, unsigned, unsigned) { return ~0u; }},
};

TEST(RasterOps, NamedOperationsOnColorPixelsFollowTheirFormulas)
{
    orva::test::GdiLeakCheck leaks;
    // Distinct channel values so that every bit pattern of the three inputs occurs.
    const unsigned p = 0x3C5A96, s = 0x0FF0C3, d = 0xA5669A;
    auto color = [](unsigned v) { return RGB(v >> 16, (v >> 8) & 0xFF, v & 0xFF); };
    for (const NamedRop& op : kNamedRops)
    {
        SCOPED_TRACE(op.name);
        EXPECT_EQ(Apply(op.rop, color(p), color(s), color(d), false),
                  color(op.f(p, s, d) & 0xFFFFFF));
    }
}

TEST(RasterOps, EveryTernaryCodeOnColorGivesItsOwnIndex)
{
    // With pattern F0, source CC and destination AA in every channel, each
    // result bit is the code's bit for that input triple: the result is the code.
    MemoryDC dst(1, 1, false), src(1, 1, false);
    SetPixel(src.hdc, 0, 0, RGB(0xCC, 0xCC, 0xCC));
    HBRUSH brush = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
    HGDIOBJ oldBrush = SelectObject(dst.hdc, brush);
    for (unsigned code = 0; code < 256; ++code)
    {
        SetPixel(dst.hdc, 0, 0, RGB(0xAA, 0xAA, 0xAA));
        ASSERT_TRUE(BitBlt(dst.hdc, 0, 0, 1, 1, src.hdc, 0, 0, code << 16));
        EXPECT_EQ(GetPixel(dst.hdc, 0, 0), RGB(code, code, code)) << "code " << code;
    }
    SelectObject(dst.hdc, oldBrush);
    DeleteObject(brush);
}

TEST(RasterOps, NamedOperationsOnMonochromePixels)
{
    orva::test::GdiLeakCheck leaks;
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    for (const NamedRop& op : kNamedRops)
        for (unsigned bits = 0; bits < 8; ++bits)
        {
            unsigned p = (bits >> 2) & 1, s = (bits >> 1) & 1, d = bits & 1;
            SCOPED_TRACE(std::string(op.name) + " P S D = " + std::to_string(p) +
                         std::to_string(s) + std::to_string(d));
            COLORREF expected = (op.f(p, s, d) & 1) ? white : black;
            EXPECT_EQ(Apply(op.rop, p ? white : black, s ? white : black, d ? white : black, true),
                      expected);
        }
}

TEST(RasterOps, ColorToMonochromeSetsOnlyTheSourceBackgroundColor)
{
    orva::test::GdiLeakCheck leaks;
    const COLORREF key = RGB(169, 180, 186);
    struct Case
    {
        COLORREF source;
        COLORREF expected;
    };
    const Case cases[] = {
        {key, RGB(255, 255, 255)},
        {RGB(169, 180, 187), RGB(0, 0, 0)}, // one step off is ink
        {RGB(255, 255, 255), RGB(0, 0, 0)}, // white is ink unless it is the background
        {RGB(0, 0, 0), RGB(0, 0, 0)},
    };
    MemoryDC color(4, 1, false), mono(4, 1, true);
    for (int i = 0; i < 4; ++i)
        SetPixel(color.hdc, i, 0, cases[i].source);
    SetBkColor(color.hdc, key);
    ASSERT_TRUE(BitBlt(mono.hdc, 0, 0, 4, 1, color.hdc, 0, 0, SRCCOPY));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GetPixel(mono.hdc, i, 0), cases[i].expected) << "pixel " << i;
}

TEST(RasterOps, MonochromeToColorTakesTheDestinationTextAndBackgroundColors)
{
    orva::test::GdiLeakCheck leaks;
    MemoryDC color(2, 1, false), mono(2, 1, true);
    SetPixel(mono.hdc, 0, 0, RGB(0, 0, 0));
    SetPixel(mono.hdc, 1, 0, RGB(255, 255, 255));
    // The source DC's own colours play no part.
    SetTextColor(mono.hdc, RGB(1, 2, 3));
    SetBkColor(mono.hdc, RGB(4, 5, 6));
    SetTextColor(color.hdc, RGB(200, 10, 20));
    SetBkColor(color.hdc, RGB(30, 40, 250));
    ASSERT_TRUE(BitBlt(color.hdc, 0, 0, 2, 1, mono.hdc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(color.hdc, 0, 0), RGB(200, 10, 20));
    EXPECT_EQ(GetPixel(color.hdc, 1, 0), RGB(30, 40, 250));
}

TEST(RasterOps, ANewMemoryDCConvertsMonochromeToBlackAndWhite)
{
    MemoryDC color(2, 1, false), mono(2, 1, true);
    SetPixel(mono.hdc, 1, 0, RGB(255, 255, 255));
    const RECT all{0, 0, 2, 1};
    FillRect(color.hdc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    ASSERT_TRUE(BitBlt(color.hdc, 0, 0, 2, 1, mono.hdc, 0, 0, SRCAND));
    EXPECT_EQ(GetPixel(color.hdc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(color.hdc, 1, 0), RGB(128, 128, 128));
}

TEST(RasterOps, ASourceOperationWithoutASourceDCFails)
{
    MemoryDC dst(1, 1, false);
    EXPECT_FALSE(BitBlt(dst.hdc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(dst.hdc, 0, 0, 1, 1, nullptr, 0, 0, WHITENESS));
    EXPECT_EQ(GetPixel(dst.hdc, 0, 0), RGB(255, 255, 255));
    EXPECT_FALSE(PatBlt(dst.hdc, 0, 0, 1, 1, SRCCOPY));
}

// Blocks of every operation on colour and monochrome destinations, from
// sources of the same format and of the other one, at widths around the
// row functions' blocks and inside wider rows, against the definition pixel
// by pixel; the pixels between the blocks' rows are left as they were.
std::uint32_t ColorPixel(std::mt19937& random)
{
    return static_cast<std::uint32_t>(random()) & 0xFFFFFFu;
}

std::uint32_t MonoPixel(std::mt19937& random)
{
    return random() & 1u ? 0xFFFFFFu : 0u;
}

using orva::gdi::SourceFormat;

struct Formats
{
    const char* name;
    bool monoSource;
    bool monoDest;
    SourceFormat from;
    // The source pixel as the destination takes it, as documented.
    std::function<std::uint32_t(std::uint32_t)> taken;
};

const std::uint32_t kBackground = 0xA9B4BA, kText = 0x102030;

const Formats kFormats[] = {
    {"colour", false, false, {}, [](std::uint32_t s) { return s; }},
    {"monochrome", true, true, {}, [](std::uint32_t s) { return s; }},
    {"colour to monochrome", false, true,
     SourceFormat{SourceFormat::Conversion::ColorToMono, 0, kBackground},
     [](std::uint32_t s) { return s == kBackground ? 0xFFFFFFu : 0u; }},
    {"monochrome to colour", true, false,
     SourceFormat{SourceFormat::Conversion::MonoToColor, kText, kBackground},
     [](std::uint32_t s) { return s != 0 ? kBackground : kText; }},
};

const int kWidths[] = {1, 3, 7, 8, 9, 16, 31, 40, 70};

TEST(RasterOps, EveryOperationGivesItsDefinitionsPixels)
{
    std::mt19937 random(7);
    const int height = 3, margin = 5; // rows `margin` pixels wider than the block
    for (const Formats& formats : kFormats)
        for (int width : kWidths)
            for (unsigned rop = 0; rop < 256; ++rop)
            {
                SCOPED_TRACE(std::string(formats.name) + ", " + std::to_string(width) +
                             " pixels wide, operation " + std::to_string(rop));
                const auto stride = static_cast<std::size_t>(width + margin);
                std::vector<std::uint32_t> src(stride * height), dst(src.size());
                for (std::size_t i = 0; i < src.size(); ++i)
                {
                    // Some of a colour source is the background colour.
                    src[i] = formats.monoSource ? MonoPixel(random)
                             : random() & 1u    ? kBackground
                                                : ColorPixel(random);
                    dst[i] = formats.monoDest ? MonoPixel(random) : ColorPixel(random);
                }
                const std::uint32_t pattern =
                    formats.monoDest ? MonoPixel(random) : ColorPixel(random);
                // No source where the operation does not read one.
                const bool readsSource = orva::gdi::RopUsesSource(rop << 16);
                std::vector<std::uint32_t> expected = dst;
                for (std::size_t y = 0; y < height; ++y)
                    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x)
                    {
                        const std::size_t i = y * stride + x;
                        const std::uint32_t s = readsSource ? formats.taken(src[i]) : 0u;
                        expected[i] = orva::gdi::RopPixel(rop, pattern, s, dst[i]) & 0xFFFFFFu;
                    }
                orva::gdi::ApplyRop(rop, {dst.data(), stride},
                                    readsSource ? orva::gdi::SrcRows{src.data(), stride}
                                                : orva::gdi::SrcRows{},
                                    formats.from, pattern, width, height);
                ASSERT_EQ(dst, expected);
            }
}

} // namespace
