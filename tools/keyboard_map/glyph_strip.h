// The built colour glyph strip (30 cells of 30 x 30, cell i for key index i),
// read with the stand-in kernel's own DIB parser, the one LoadBitmap uses, so
// the map shows the pixels the calculator shows.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace orva::tools::keyboard_map
{

constexpr int kGlyphCells = 30;
constexpr int kGlyphCellSize = 30;

// A cell's columns that hold ink, all 30 rows high so that letters drawn
// side by side keep one baseline; empty for a cell without ink.
struct Glyph
{
    int width = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, top row first
};

class GlyphStrip
{
public:
    // Reads a BMP file; prints why and returns nothing if it is not a strip.
    static std::optional<GlyphStrip> Load(const char* path);

    // The strip's background, which a key's face replaces.
    std::uint32_t Background() const { return m_background; }
    Glyph InkOf(int keyIndex) const;

private:
    std::uint32_t At(int x, int y) const;

    std::vector<std::uint32_t> m_pixels;
    std::uint32_t m_background = 0;
};

} // namespace orva::tools::keyboard_map
