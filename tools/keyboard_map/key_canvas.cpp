#include "key_canvas.h"

#include "label_font.h"

namespace keyboard_map
{
namespace
{

constexpr std::uint32_t kHighlight = 0xFFFFFF;
constexpr std::uint32_t kShadow = 0x808080;
constexpr std::uint32_t kDarkShadow = 0x000000;

} // namespace

KeyCanvas::KeyCanvas(int width, int height, std::uint32_t background)
    : m_width(width), m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background)
{
}

void KeyCanvas::set(int x, int y, std::uint32_t color)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                 static_cast<std::size_t>(x)] = color;
}

void KeyCanvas::fill(Box box, std::uint32_t color)
{
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            set(x, y, color);
}

void KeyCanvas::raised_key(Box box, std::uint32_t face)
{
    const int right = box.x + box.width - 1;
    const int bottom = box.y + box.height - 1;
    fill(box, face);
    fill({box.x, box.y, box.width - 1, 1}, kHighlight);
    fill({box.x, box.y, 1, box.height - 1}, kHighlight);
    fill({box.x + 1, bottom - 1, box.width - 2, 1}, kShadow);
    fill({right - 1, box.y + 1, 1, box.height - 2}, kShadow);
    fill({box.x, bottom, box.width, 1}, kDarkShadow);
    fill({right, box.y, 1, box.height}, kDarkShadow);
}

void KeyCanvas::text(int x, int y, std::string_view label, std::uint32_t color)
{
    for (const char c : label)
    {
        const auto rows = label_glyph(c);
        for (int row = 0; row < kLabelGlyphHeight; ++row)
            for (int column = 0; column < kLabelGlyphWidth; ++column)
                if (rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#')
                    set(x + column, y + row, color);
        x += kLabelAdvance;
    }
}

void KeyCanvas::grayed_text(int x, int y, std::string_view label)
{
    text(x + 1, y + 1, label, kHighlight);
    text(x, y, label, kShadow);
}

void KeyCanvas::stamp(int x, int y, std::span<const std::uint32_t> source, int source_width,
                      std::uint32_t clear)
{
    if (source_width <= 0)
        return;
    const int source_height = static_cast<int>(source.size()) / source_width;
    for (int row = 0; row < source_height; ++row)
        for (int column = 0; column < source_width; ++column)
        {
            const std::uint32_t pixel =
                source[static_cast<std::size_t>(row * source_width + column)];
            if (pixel != clear)
                set(x + column, y + row, pixel);
        }
}

} // namespace keyboard_map
