// Builds the colour and the black glyph strip from their text art: 30 cells of
// 30 x 30, '.' the background and every other symbol ink of the colour its key names.
#include "bitmap_files.h"
#include "text_art.h"
#include "tool_files.h"

#include <cstdio>
#include <string>

namespace
{

constexpr int kCells = 30;
constexpr int kCellSize = 30;
constexpr char kBackground = '.';
constexpr art::Rgb kBlack{0, 0, 0};

std::uint8_t palette_index(std::vector<art::Rgb>& palette, art::Rgb color)
{
    for (std::size_t i = 0; i < palette.size(); ++i)
    {
        if (palette[i] == color)
            return static_cast<std::uint8_t>(i);
    }
    palette.push_back(color);
    return static_cast<std::uint8_t>(palette.size() - 1);
}

bool build(const art::ArtFile& file, art::IndexedImage& color, art::IndexedImage& mono,
           std::string& error)
{
    if (file.images.size() != kCells)
    {
        error = "expected " + std::to_string(kCells) + " cells";
        return false;
    }
    std::vector<art::Rgb> palette;
    for (art::IndexedImage* strip : {&color, &mono})
    {
        strip->width = kCells * kCellSize;
        strip->height = kCellSize;
        strip->pixels.assign(static_cast<std::size_t>(strip->width * strip->height), 0);
    }
    for (int cell = 0; cell < kCells; ++cell)
    {
        const art::ArtImage& image = file.images[static_cast<std::size_t>(cell)];
        const std::string where = "image at line " + std::to_string(image.line) + ": ";
        if (image.name != std::to_string(cell) || image.width != kCellSize ||
            image.height != kCellSize)
        {
            error = where + "expected cell " + std::to_string(cell) + " of 30 x 30";
            return false;
        }
        if (!image.find_key(kBackground))
        {
            error = where + "no key for the background '.'";
            return false;
        }
        // Index the background and black first so both strips share one palette.
        const std::uint8_t background = palette_index(
            palette, art::parse_rgb(image.find_key(kBackground)->value).value_or(art::Rgb{}));
        const std::uint8_t black = palette_index(palette, kBlack);
        for (int y = 0; y < kCellSize; ++y)
        {
            for (int x = 0; x < kCellSize; ++x)
            {
                const char symbol =
                    image.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                auto rgb = art::parse_rgb(image.find_key(symbol)->value);
                if (!rgb)
                {
                    error = where + "key '" + symbol + "' is not a #RRGGBB colour";
                    return false;
                }
                const std::uint8_t ink = palette_index(palette, *rgb);
                if (palette.size() > 256)
                {
                    error = "more than 256 colours";
                    return false;
                }
                const auto at =
                    static_cast<std::size_t>(y * kCells * kCellSize + cell * kCellSize + x);
                color.pixels[at] = ink;
                mono.pixels[at] = symbol == kBackground ? background : black;
            }
        }
    }
    color.palette = palette;
    mono.palette = palette;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: make_glyph_strips glyphs.txt colour.bmp mono.bmp\n");
        return 2;
    }
    const auto file = art::load_text_art(argv[1]);
    if (!file)
        return 1;
    std::string error;
    art::IndexedImage color;
    art::IndexedImage mono;
    if (!build(*file, color, mono, error))
        return art::report_failure(argv[1], error);
    const bool saved = art::save_file(argv[2], art::encode_bmp8(color)) &&
                       art::save_file(argv[3], art::encode_bmp8(mono));
    return saved ? 0 : 1;
}
