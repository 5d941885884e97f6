#include "glyph_strip.h"

#include "kernel/dib.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace keyboard_map
{
namespace
{

constexpr int kStripWidth = kGlyphCells * kGlyphCellSize;
constexpr std::size_t kFileHeaderSize = 14; // BITMAPFILEHEADER, before the packed DIB

std::uint32_t rgb_of(COLORREF c) // 0x00BBGGRR
{
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

} // namespace

std::optional<GlyphStrip> GlyphStrip::load(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> file{std::istreambuf_iterator<char>(in), {}};
    if (!in || file.size() < kFileHeaderSize || file[0] != 'B' || file[1] != 'M')
    {
        std::fprintf(stderr, "%s: not a BMP file\n", path);
        return std::nullopt;
    }
    const auto dib = orva::kernel::ParseDib(std::span(file).subspan(kFileHeaderSize));
    if (!dib || dib->width != kStripWidth || dib->height != kGlyphCellSize)
    {
        std::fprintf(stderr, "%s: not a strip of %d cells of %d x %d\n", path, kGlyphCells,
                     kGlyphCellSize, kGlyphCellSize);
        return std::nullopt;
    }
    GlyphStrip strip;
    for (LONG y = 0; y < dib->height; ++y)
        for (LONG x = 0; x < dib->width; ++x)
            strip.m_pixels.push_back(rgb_of(dib->ColorAt(x, y)));
    // The art keeps every cell's corners background (res/art/glyphs.txt).
    strip.m_background = strip.at(0, 0);
    return strip;
}

std::uint32_t GlyphStrip::at(int x, int y) const
{
    return m_pixels[static_cast<std::size_t>(y * kStripWidth + x)];
}

Glyph GlyphStrip::ink_of(int key_index) const
{
    Glyph glyph;
    if (key_index < 0 || key_index >= kGlyphCells)
        return glyph;
    const int left = key_index * kGlyphCellSize;
    int first = kGlyphCellSize;
    int last = -1;
    for (int x = 0; x < kGlyphCellSize; ++x)
        for (int y = 0; y < kGlyphCellSize; ++y)
            if (at(left + x, y) != m_background)
            {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    if (last < first)
        return glyph;
    glyph.width = last - first + 1;
    for (int y = 0; y < kGlyphCellSize; ++y)
        for (int x = first; x <= last; ++x)
            glyph.pixels.push_back(at(left + x, y));
    return glyph;
}

} // namespace keyboard_map
