/*
 * Loads the glyph strip BMP into a flat, row-major grid of 0xRRGGBB pixels and cuts out each key's
 * inked columns. Load checks the "BM" signature and passes the DIB after the 14-byte file header
 * to the kernel's parser. It requires exactly 900 x 30 pixels and takes the top-left pixel as the
 * background. InkOf then tests every pixel of a cell against that background to find the first and
 * last columns that hold ink.
 */
#include "glyph_strip.h"

#include "tool_files.h"

#include "kernel/dib.h"

#include <algorithm>
#include <string>

namespace orva::tools::keyboard_map
{
namespace
{

constexpr int kStripWidth = kGlyphCells * kGlyphCellSize;
constexpr std::size_t kFileHeaderSize = 14; // BITMAPFILEHEADER, before the packed DIB

// Swaps red and blue: COLORREF 0x00336699 becomes 0x996633.
std::uint32_t RgbOf(COLORREF c) // 0x00BBGGRR
{
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

} // namespace

std::optional<GlyphStrip> GlyphStrip::Load(const char* path)
{
    const auto file = ReadFileBytes(path);
    if (!file || file->size() < kFileHeaderSize || (*file)[0] != 'B' || (*file)[1] != 'M')
    {
        ReportFailure(path, "not a BMP file");
        return std::nullopt;
    }
    const auto dib = orva::kernel::ParseDib(std::span(*file).subspan(kFileHeaderSize));
    if (!dib || dib->width != kStripWidth || dib->height != kGlyphCellSize)
    {
        const std::string cell = std::to_string(kGlyphCellSize);
        ReportFailure(path, "not a strip of " + std::to_string(kGlyphCells) + " cells of " + cell +
                                " x " + cell);
        return std::nullopt;
    }
    GlyphStrip strip;
    for (LONG y = 0; y < dib->height; ++y)
        for (LONG x = 0; x < dib->width; ++x)
            strip.m_pixels.push_back(RgbOf(dib->ColorAt(x, y)));
    // The art keeps every cell's corners background (res/art/glyphs.txt).
    strip.m_background = strip.At(0, 0);
    return strip;
}

std::uint32_t GlyphStrip::At(int x, int y) const
{
    // There is no bounds check, so callers keep x below 900 and y below 30.
    return m_pixels[static_cast<std::size_t>(y * kStripWidth + x)];
}

Glyph GlyphStrip::InkOf(int keyIndex) const
{
    Glyph glyph;
    // An index outside the strip yields an empty glyph of width 0.
    if (keyIndex < 0 || keyIndex >= kGlyphCells)
        return glyph;
    const int left = keyIndex * kGlyphCellSize;
    // Both bounds start out of range, so a cell with no ink leaves last below first.
    int first = kGlyphCellSize;
    int last = -1;
    for (int x = 0; x < kGlyphCellSize; ++x)
        for (int y = 0; y < kGlyphCellSize; ++y)
            if (At(left + x, y) != m_background)
            {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    if (last < first)
        return glyph;
    // Ink found in columns 7 through 22 gives a width of 16.
    glyph.width = last - first + 1;
    // All 30 rows are kept, each row holding the width's worth of pixels.
    for (int y = 0; y < kGlyphCellSize; ++y)
        for (int x = first; x <= last; ++x)
            glyph.pixels.push_back(At(left + x, y));
    return glyph;
}

} // namespace orva::tools::keyboard_map
