// Drafts res/art/emblem.txt, the maker's emblem in the About box: a gold Aleph in a
// double gold ring on deep blue, "ORVA" above it and "NUMERIKA" below.
//
//   sketch_emblem LETTERS.ttf > res/art/emblem.txt
#include "font_raster.h"
#include "pixel_font.h"
#include "tool_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace orva::tools;

// 105 pixels square, so 52 is the index of the middle pixel.
constexpr int kSize = 105;
constexpr double kCentre = 52.0;

struct Color
{
    int r, g, b;
    auto operator<=>(const Color&) const = default;
};

constexpr Color kField{24, 36, 92};
constexpr Color kGold{232, 184, 64};
constexpr Color kWhite{244, 244, 236};

Color Mix(Color under, Color over, double alpha)
{
    // Eight steps of blending keep the palette small enough for text art.
    alpha = std::round(std::clamp(alpha, 0.0, 1.0) * 8) / 8;
    auto lerp = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * alpha)); };
    return {lerp(under.r, over.r), lerp(under.g, over.g), lerp(under.b, over.b)};
}

// Share of the pixel inside the ring between radii inner and outer, by 4 x 4 samples.
double Ring(int x, int y, double inner, double outer)
{
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
    {
        for (int sx = 0; sx < 4; ++sx)
        {
            // The sample offsets place 16 points evenly across a pixel centred on its integer
            // coordinates, measured from the emblem's centre.
            double d =
                std::hypot(x + (sx + 0.5) / 4 - 0.5 - kCentre, y + (sy + 0.5) / 4 - 0.5 - kCentre);
            hits += d >= inner && d <= outer;
        }
    }
    return hits / 16.0;
}

void DrawLetters(std::vector<Color>& image, const PixelFont& font, std::string_view text, int top)
{
    const int advance = kPixelGlyphWidth + 1;
    // The text is centred with one blank column between glyphs: "ORVA" is 4 * 6 - 1 = 23 wide and
    // starts at 52 - 11 = 41; "NUMERIKA" is 47 wide and starts at 29.
    const int width = static_cast<int>(text.size()) * advance - 1;
    int left = static_cast<int>(kCentre) - width / 2;
    for (char c : text)
    {
        const PixelGlyph& glyph = font.Glyph(c);
        for (int y = 0; y < kPixelGlyphHeight; ++y)
        {
            for (int x = 0; x < kPixelGlyphWidth; ++x)
            {
                if (glyph[y][x] == '#')
                    image[static_cast<std::size_t>((top + y) * kSize + left + x)] = kWhite;
            }
        }
        left += advance;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!CheckUsage(argc, Exactly(1), "sketch_emblem", "LETTERS.ttf"))
        return kExitUsage;
    auto font = sketch::FontRaster::Open(argv[1]);
    if (!font)
    {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const auto letters = PixelFont::LoadTreeFont();
    if (!letters)
        return 1;
    std::vector<Color> image(kSize * kSize, kField);
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            Color& c = image[static_cast<std::size_t>(y * kSize + x)];
            // The two rings, 42..43.5 and 46.5..50.5, do not overlap, so their shares add up to at
            // most 1.
            c = Mix(c, kGold, Ring(x, y, 46.5, 50.5) + Ring(x, y, 42.0, 43.5));
        }
    }
    // The Aleph's box spans columns 35..70 and rows 32..71.
    const int alephWidth = 36, alephHeight = 40, alephLeft = 35, alephTop = 32;
    const std::vector<double> aleph =
        sketch::FitArea(font->Render(0x05D0), alephWidth, alephHeight);
    for (int y = 0; y < alephHeight; ++y)
    {
        for (int x = 0; x < alephWidth; ++x)
        {
            Color& c = image[static_cast<std::size_t>((alephTop + y) * kSize + alephLeft + x)];
            c = Mix(c, kGold, aleph[static_cast<std::size_t>(y * alephWidth + x)]);
        }
    }
    // Words start at rows 21 and 77, so they take rows 21..27 and 77..83.
    DrawLetters(image, *letters, "ORVA", 21);
    DrawLetters(image, *letters, "NUMERIKA", 77);

    // 75 symbols, handed out in the order colours first appear when scanning rows from the top;
    // the top-left pixel's colour therefore gets '.'. A 76th colour stops the tool.
    const std::string symbols =
        ".abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-*/=<>#@$%&";
    std::map<Color, char> key;
    std::vector<Color> order;
    for (Color c : image)
    {
        if (!key.contains(c))
        {
            if (order.size() == symbols.size())
            {
                std::fprintf(stderr, "too many colours\n");
                return 1;
            }
            key[c] = symbols[order.size()];
            // order keeps first-appearance order for the key lines; the map alone would list the
            // colours sorted.
            order.push_back(c);
        }
    }
    std::printf("; The maker's emblem for the About box, 105 x 105, one character per pixel;\n"
                "; each key is one colour of the bitmap's palette, in this order.\n"
                ";\n"
                "; Drafted by tools/sketch/sketch_emblem from %s.\n\n"
                "image emblem 105 105\n",
                std::filesystem::path(argv[1]).filename().c_str());
    for (Color c : order)
        std::printf("key %c #%02X%02X%02X\n", key[c], c.r, c.g, c.b);
    for (int y = 0; y < kSize; ++y)
    {
        std::string row;
        for (int x = 0; x < kSize; ++x)
            row += key[image[static_cast<std::size_t>(y * kSize + x)]];
        std::printf("%s\n", row.c_str());
    }
    return 0;
}
