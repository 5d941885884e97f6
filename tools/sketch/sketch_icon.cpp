// Drafts res/art/icon.txt: on the 32 x 32 image a yellow Aleph, an equals sign and
// the digit one above a blue band; on the 16 x 16 image the Aleph on dark cyan.
//
//   sketch_icon LETTERS.ttf > res/art/icon.txt
#include "font_raster.h"
#include "tool_files.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace orva::tools;

using Art = std::vector<std::string>;

void Place(Art& art, const sketch::Mask& mask, int left, int top, char symbol)
{
    for (int y = 0; y < mask.height; ++y)
    {
        for (int x = 0; x < mask.width; ++x)
        {
            if (mask.At(x, y))
                art[top + y][left + x] = symbol;
        }
    }
}

// Transparent pixels touching the ink become the outline, so the letter reads on
// any desktop colour.
void Outline(Art& art, char ink, char line)
{
    Art out = art;
    const int n = static_cast<int>(art.size());
    for (int y = 0; y < n; ++y)
    {
        for (int x = 0; x < n; ++x)
        {
            if (art[y][x] != '.')
                continue;
            for (int dy = -1; dy <= 1; ++dy)
            {
                for (int dx = -1; dx <= 1; ++dx)
                {
                    int yy = y + dy, xx = x + dx;
                    if (yy >= 0 && yy < n && xx >= 0 && xx < n && art[yy][xx] == ink)
                        out[y][x] = line;
                }
            }
        }
    }
    art = out;
}

void Fill(Art& art, int left, int top, int right, int bottom, char symbol)
{
    for (int y = top; y <= bottom; ++y)
    {
        for (int x = left; x <= right; ++x)
            art[y][x] = symbol;
    }
}

void Print(const Art& art, int size, const char* what)
{
    std::printf("\nimage %d %d %d ; %s\n", size, size, size, what);
    for (const std::string& row : art)
        std::printf("%s\n", row.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (!CheckUsage(argc, Exactly(1), "sketch_icon", "LETTERS.ttf"))
        return kExitUsage;
    auto font = sketch::FontRaster::Open(argv[1]);
    if (!font)
    {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const sketch::Coverage aleph = font->Render(0x05D0);

    Art large(32, std::string(32, '.'));
    Place(large, sketch::Fit(aleph, 14, 17, 0.5), 1, 2, 'y');
    Outline(large, 'y', 'k');
    Fill(large, 17, 8, 22, 9, 'k'); // equals sign
    Fill(large, 17, 12, 22, 13, 'k');
    Fill(large, 27, 3, 28, 17, 'k'); // digit one: stem, flag, foot
    Fill(large, 26, 4, 26, 6, 'k');
    Fill(large, 25, 5, 25, 6, 'k');
    Fill(large, 25, 18, 30, 18, 'k');
    Fill(large, 0, 23, 31, 29, 'n'); // the band
    Fill(large, 1, 24, 30, 28, 'b');

    // At 16 pixels a drawn Aleph reads better than any scaled one.
    const Art small = {
        "cccccccccccccccc", "cccccccccccccccc", "cccyyccccccyyccc", "ccccyycccccyyccc",
        "ccccyyycccyyyccc", "cccccyyyccyycccc", "ccccccyyyyyccccc", "ccccyyyyyyyccccc",
        "ccccyycyyycccccc", "ccccyyccyyyccccc", "ccccyycccyyycccc", "ccccyyccccyyyccc",
        "ccccyycccccyyccc", "ccyyyycccccyyycc", "cccccccccccccccc", "cccccccccccccccc",
    };

    std::printf(
        "; The application icon, one character per pixel; every key is a colour of\n"
        "; the standard 16-colour palette, or transparent.\n"
        ";\n"
        "; Drafted by tools/sketch/sketch_icon from %s; the 16 x 16 Aleph is drawn by hand.\n\n"
        "key . transparent\n"
        "key k #000000\n"
        "key y #FFFF00\n"
        "key b #0000FF\n"
        "key n #000080\n"
        "key c #008080\n",
        std::filesystem::path(argv[1]).filename().c_str());
    Print(large, 32, "a yellow Aleph = 1 above a blue band");
    Print(small, 16, "the Aleph on dark cyan, opaque");
    return 0;
}
