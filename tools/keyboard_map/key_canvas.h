// The picture the keyboard map draws on: 0xRRGGBB pixels, and the few shapes
// it is made of, in the look of the calculator's own keys.
#pragma once

#include "pixel_font.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orva::tools::keyboard_map
{

struct Box
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class KeyCanvas
{
public:
    // Text is lettered in `font`, which outlives the canvas.
    KeyCanvas(int width, int height, std::uint32_t background, const PixelFont& font);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::span<const std::uint32_t> Pixels() const { return m_pixels; }

    void Fill(Box box, std::uint32_t color);
    // A raised push button as the classic look draws it: white above and to
    // the left, grey and black below and to the right, around a plain face.
    void RaisedKey(Box box, std::uint32_t face);
    void Text(int x, int y, std::string_view label, std::uint32_t color);
    // Text as the classic look grays a disabled item: grey ink over a white
    // copy one pixel down and to the right.
    void GrayedText(int x, int y, std::string_view label);
    // Copies `source` (rows of `sourceWidth` pixels) into the picture at
    // (x, y), leaving the picture as it was wherever the source is `clear`.
    void Stamp(int x, int y, std::span<const std::uint32_t> source, int sourceWidth,
               std::uint32_t clear);

private:
    void Set(int x, int y, std::uint32_t color);

    int m_width;
    int m_height;
    const PixelFont& m_font;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace orva::tools::keyboard_map
