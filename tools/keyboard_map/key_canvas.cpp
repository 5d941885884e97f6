/*
 * Paints a fixed-size canvas of 0xRRGGBB pixels that starts filled with one background colour.
 * Every drawing call goes through Set, which drops pixels outside the canvas, so shapes and text
 * may run off its edges. Fill paints rectangles, and RaisedKey layers several Fills into a
 * bevelled key. Text plots the '#' cells of the font held by reference, advancing one glyph plus a
 * blank column per character. Stamp copies a block of pixels, skipping one colour that stands for
 * "clear".
 */
#include "key_canvas.h"

namespace orva::tools::keyboard_map
{
namespace
{

// These are 0xRRGGBB values: white, mid grey and black.
constexpr std::uint32_t kHighlight = 0xFFFFFF;
constexpr std::uint32_t kShadow = 0x808080;
constexpr std::uint32_t kDarkShadow = 0x000000;

} // namespace

KeyCanvas::KeyCanvas(int width, int height, std::uint32_t background, const PixelFont& font)
    : m_width(width), m_height(height), m_font(font),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background)
{
}

void KeyCanvas::Set(int x, int y, std::uint32_t color)
{
    // Anything outside the canvas is ignored, so negative or overflowing coordinates do no harm.
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                 static_cast<std::size_t>(x)] = color;
}

void KeyCanvas::Fill(Box box, std::uint32_t color)
{
    // A zero or negative width or height draws nothing.
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            Set(x, y, color);
}

void KeyCanvas::RaisedKey(Box box, std::uint32_t face)
{
    // Right and bottom are inclusive: a box at x 10 that is 20 wide ends at column 29.
    const int right = box.x + box.width - 1;
    const int bottom = box.y + box.height - 1;
    // Order matters: the face goes first, then the light edges, then the darker ones, which
    // overwrite the corners where they meet.
    Fill(box, face);
    Fill({box.x, box.y, box.width - 1, 1}, kHighlight);
    Fill({box.x, box.y, 1, box.height - 1}, kHighlight);
    // The grey shadow sits one pixel inside the black outer edge along the bottom and the right.
    Fill({box.x + 1, bottom - 1, box.width - 2, 1}, kShadow);
    Fill({right - 1, box.y + 1, 1, box.height - 2}, kShadow);
    Fill({box.x, bottom, box.width, 1}, kDarkShadow);
    Fill({right, box.y, 1, box.height}, kDarkShadow);
}

void KeyCanvas::Text(int x, int y, std::string_view label, std::uint32_t color)
{
    for (const char c : label)
    {
        const PixelGlyph& rows = m_font.Glyph(c);
        for (int row = 0; row < kPixelGlyphHeight; ++row)
            for (int column = 0; column < kPixelGlyphWidth; ++column)
                if (rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#')
                    Set(x + column, y + row, color);
        // Each character advances one glyph width plus one blank column, even when the font has no
        // ink for it.
        x += kPixelGlyphWidth + 1;
    }
}

void KeyCanvas::GrayedText(int x, int y, std::string_view label)
{
    // The white copy is drawn first so the grey ink covers it, leaving white only where it sticks
    // out below and to the right.
    Text(x + 1, y + 1, label, kHighlight);
    Text(x, y, label, kShadow);
}

void KeyCanvas::Stamp(int x, int y, std::span<const std::uint32_t> source, int sourceWidth,
                      std::uint32_t clear)
{
    // Guards the division below against a zero width.
    if (sourceWidth <= 0)
        return;
    // Integer division drops a partial last row: 95 pixels at width 30 give 3 rows.
    const int sourceHeight = static_cast<int>(source.size()) / sourceWidth;
    for (int row = 0; row < sourceHeight; ++row)
        for (int column = 0; column < sourceWidth; ++column)
        {
            const std::uint32_t pixel =
                source[static_cast<std::size_t>(row * sourceWidth + column)];
            if (pixel != clear)
                Set(x + column, y + row, pixel);
        }
}

} // namespace orva::tools::keyboard_map
