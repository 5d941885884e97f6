// Builds the colour and the black glyph strip from their text art: 30 cells of
// 30 x 30, '.' the background and every other symbol ink of the colour its key names.
#include "art_generator.h"
#include "bitmap_files.h"

#include <string>

namespace
{

using namespace orva::tools;

// 30 cells of 30 x 30 make each strip 900 pixels wide.
constexpr int kCells = 30;
constexpr int kCellSize = 30;
constexpr char kBackground = '.';
constexpr Rgb kBlack{0, 0, 0};

// A linear search returns a colour's existing index or appends it; a 257th colour wraps in the
// cast, which the caller's size check then rejects.
std::uint8_t PaletteIndex(std::vector<Rgb>& palette, Rgb color)
{
    for (std::size_t i = 0; i < palette.size(); ++i)
    {
        if (palette[i] == color)
            return static_cast<std::uint8_t>(i);
    }
    palette.push_back(color);
    return static_cast<std::uint8_t>(palette.size() - 1);
}

bool MakeGlyphStrips(const ArtFile& art, std::vector<FileBytes>& files, std::string& error)
{
    if (art.images.size() != kCells)
    {
        error = "expected " + std::to_string(kCells) + " cells";
        return false;
    }
    std::vector<Rgb> palette;
    IndexedImage color;
    IndexedImage mono;
    // Both strips get the same 900 x 30 size and start at index 0.
    for (IndexedImage* strip : {&color, &mono})
    {
        strip->width = kCells * kCellSize;
        strip->height = kCellSize;
        strip->pixels.assign(static_cast<std::size_t>(strip->width * strip->height), 0);
    }
    for (int cell = 0; cell < kCells; ++cell)
    {
        const ArtImage& image = art.images[static_cast<std::size_t>(cell)];
        const std::string where = "image at line " + std::to_string(image.line) + ": ";
        // Cells must be named "0" to "29", in that order.
        if (image.name != std::to_string(cell) || image.width != kCellSize ||
            image.height != kCellSize)
        {
            error = where + "expected cell " + std::to_string(cell) + " of 30 x 30";
            return false;
        }
        if (!image.FindKey(kBackground))
        {
            error = where + "no key for the background '.'";
            return false;
        }
        // Index the background and black first so both strips share one palette.
        const std::uint8_t background =
            PaletteIndex(palette, ParseRgb(image.FindKey(kBackground)->value).value_or(Rgb{}));
        // In the first cell, a non-black background takes index 0 and black takes index 1.
        const std::uint8_t black = PaletteIndex(palette, kBlack);
        for (int y = 0; y < kCellSize; ++y)
        {
            for (int x = 0; x < kCellSize; ++x)
            {
                const char symbol =
                    image.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                auto rgb = ParseRgb(image.FindKey(symbol)->value);
                if (!rgb)
                {
                    error = where + "key '" + symbol + "' is not a #RRGGBB colour";
                    return false;
                }
                const std::uint8_t ink = PaletteIndex(palette, *rgb);
                // The check comes after the append, so it catches the 257th distinct colour.
                if (palette.size() > 256)
                {
                    error = "more than 256 colours";
                    return false;
                }
                // A cell's columns sit cell * 30 along the strip: cell 2, x 5, y 1 lands at 900 +
                // 60 + 5 = 965.
                const auto at =
                    static_cast<std::size_t>(y * kCells * kCellSize + cell * kCellSize + x);
                color.pixels[at] = ink;
                // The mono strip uses the shared indices but only ever picks the cell's background
                // or black.
                mono.pixels[at] = symbol == kBackground ? background : black;
            }
        }
    }
    // Both files carry the whole palette, so the same index means the same colour in each.
    color.palette = palette;
    mono.palette = palette;
    // The push order matches the command line: colour strip first, then mono.
    files.push_back(EncodeBmp8(color));
    files.push_back(EncodeBmp8(mono));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return RunArtGenerator(
        {"make_glyph_strips", "glyphs.txt colour.bmp mono.bmp", 2, MakeGlyphStrips}, argc, argv);
}
