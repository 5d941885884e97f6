// Drafts res/art/glyphs.txt from a Hebrew font: fits every letter into its cell's
// box and prints the text art. The committed file is the source; this only redoes it.
//
//   sketch_glyphs LETTERS.ttf HEAVY.ttf [threshold] > res/art/glyphs.txt
//
// LETTERS gives cells 1..22 and 24..28, HEAVY the thousand-Aleph of cell 29.
// The draft then gets corrected by hand; redoing it loses those corrections.
#include "font_raster.h"
#include "tool_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace orva::tools;

constexpr int kCell = 30;

struct CellPlan
{
    char32_t code; // 0: blank, 1: the delete arrow
    const char* name;
    const char* ink;
    int top, bottom; // rows of the ink
    int left, right; // columns the ink may use
};

// Rows and columns of every cell's ink; letters share the baseline on row 21.
constexpr CellPlan kPlan[kCell] = {
    {0, "space", "", 0, 0, 0, 0},
    {0x05D0, "Aleph", "#FFFFB3", 3, 21, 7, 22},
    {0x05D1, "Beth", "#FFFF00", 3, 21, 7, 22},
    {0x05D2, "Guimel", "#0004F9", 3, 21, 7, 22},
    {0x05D3, "Daleth", "#0A9C00", 3, 21, 7, 22},
    {0x05D4, "Heh", "#FF0000", 3, 21, 7, 22},
    {0x05D5, "Vav", "#FE3D00", 3, 21, 7, 22},
    {0x05D6, "Zain", "#FF6104", 3, 21, 7, 22},
    {0x05D7, "Cheth", "#FCC150", 3, 21, 7, 22},
    {0x05D8, "Teth", "#FFFF11", 3, 21, 7, 22},
    {0x05D9, "Yod", "#C4FF50", 3, 12, 7, 22},
    {0x05DB, "Kaph", "#7F2469", 3, 21, 7, 22},
    {0x05DC, "Lamed", "#0A9C00", 3, 27, 7, 22},
    {0x05DE, "Mem", "#0004F9", 3, 21, 7, 22},
    {0x05E0, "Nun", "#2AFDD1", 3, 21, 7, 22},
    {0x05E1, "Samekh", "#0004F9", 3, 21, 7, 22},
    {0x05E2, "Ayin", "#882DCD", 3, 21, 7, 22},
    {0x05E4, "Peh", "#FF0000", 3, 21, 7, 22},
    {0x05E6, "Tzaddi", "#7F2469", 3, 21, 7, 22},
    {0x05E7, "Qoph", "#A82769", 3, 29, 7, 22},
    {0x05E8, "Resh", "#FF6104", 3, 21, 7, 22},
    {0x05E9, "Shin", "#FF0000", 3, 21, 7, 22},
    {0x05EA, "Tav", "#882DCD", 3, 21, 7, 22},
    {1, "delete arrow", "#663C00", 5, 21, 5, 27},
    {0x05DA, "final Kaph", "#7F2469", 4, 29, 7, 22},
    {0x05DD, "final Mem", "#0004F9", 4, 21, 7, 22},
    {0x05DF, "final Nun", "#2AFDD1", 4, 29, 7, 22},
    {0x05E3, "final Peh", "#FF0000", 4, 29, 7, 22},
    {0x05E5, "final Tzaddi", "#7F2469", 3, 29, 7, 22},
    {0x05D0, "thousand-Aleph", "#FFFFB3", 1, 22, 5, 22},
};

using Art = std::vector<std::string>;

Art Blank()
{
    return Art(kCell, std::string(kCell, '.'));
}

// The delete key's hollow arrow, drawn by hand: a shaft of two parallel strokes
// and an open head, strokes 2 pixels wide, on rows 5..21 and columns 5..27.
Art Arrow()
{
    return {
        "..............................", "..............................",
        "..............................", "..............................",
        "..............................", "................##............",
        "................###...........", "................####..........",
        "................##.##.........", "................##..###.......",
        ".....#############....##......", ".....#############.....##.....",
        ".....##.................##....", ".....##..................###..",
        ".....##.................##....", ".....#############.....##.....",
        ".....#############....##......", "................##..###.......",
        "................##.##.........", "................####..........",
        "................###...........", "................##............",
        "..............................", "..............................",
        "..............................", "..............................",
        "..............................", "..............................",
        "..............................", "..............................",
    };
}

Art Letter(const sketch::FontRaster& font, const CellPlan& plan, double scale, double embolden,
           double threshold, bool fillWidth)
{
    sketch::Coverage coverage = font.Render(plan.code, embolden);
    const int room = plan.right - plan.left + 1;
    const int height = plan.bottom - plan.top + 1;
    int width = fillWidth ? room : static_cast<int>(std::lround(coverage.width * scale));
    width = std::clamp(width, 2, room);
    sketch::Mask mask = sketch::Fit(coverage, width, height, threshold);
    Art art = Blank();
    const int left = plan.left + (room - width + 1) / 2;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            if (mask.At(x, y))
                art[plan.top + y][left + x] = '#';
        }
    }
    return art;
}

// Teth's ink mixes four yellows: 3 pixels of #FFFF79 and 7 of #FFFF20 at the top of
// its strokes, #FFFF11 above row 12 and #FFFF00 below.
void MixTeth(Art& art)
{
    int marked = 0;
    for (int y = 0; y < kCell; ++y)
    {
        for (int x = 0; x < kCell; ++x)
        {
            if (art[y][x] != '#')
                continue;
            if (marked < 3)
                art[y][x] = 'y';
            else if (marked < 10)
                art[y][x] = 't';
            else if (y > 12)
                art[y][x] = 'o';
            ++marked;
        }
    }
}

// Ayin carries one stray pixel of another colour, at the end of its tail.
void StrayAyin(Art& art)
{
    for (int y = kCell - 1; y >= 0; --y)
    {
        for (int x = 0; x < kCell; ++x)
        {
            if (art[y][x] == '#')
            {
                art[y][x] = 'x';
                return;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!CheckUsage(argc, AtLeast(2), "sketch_glyphs", "LETTERS.ttf HEAVY.ttf [threshold]"))
        return kExitUsage;
    auto font = sketch::FontRaster::Open(argv[1]);
    auto heavy = sketch::FontRaster::Open(argv[2]);
    const double threshold = argc > 3 ? std::atof(argv[3]) : 0.5;
    if (!font || !heavy)
    {
        std::fprintf(stderr, "cannot open the fonts\n");
        return 1;
    }
    // One scale for all letters, from Heh's height on its 19 rows.
    const sketch::Coverage heh = font->Render(0x05D4);
    if (heh.height == 0)
    {
        std::fprintf(stderr, "the font has no Hebrew letters\n");
        return 1;
    }
    const double scale = 19.0 / heh.height;

    std::printf("; The glyph strips, one 30 x 30 cell per key index, one character per pixel.\n"
                "; '.' is the background; every other symbol is ink of the colour its key gives\n"
                "; (the black strip draws all ink black). Rows count from 0 at the top: letters\n"
                "; stand on the baseline row 21; ink stays in columns 7..22 (the word strip\n"
                "; shows columns 4..23 of a cell).\n"
                ";\n"
                "; Drafted by tools/sketch/sketch_glyphs from %s (letters) and %s\n"
                "; (thousand-Aleph) of the culmus fonts. Edit the pixels here; the build turns\n"
                "; this file into glyphs_color.bmp and glyphs_mono.bmp; the format and how to\n"
                "; redo the draft are in res/art/README.md.\n\n"
                "key . #A9B4BA ; BACKGROUND_COLOR\n",
                std::filesystem::path(argv[1]).filename().c_str(),
                std::filesystem::path(argv[2]).filename().c_str());
    for (int cell = 0; cell < kCell; ++cell)
    {
        const CellPlan& plan = kPlan[cell];
        Art art = Blank();
        if (plan.code == 1)
            art = Arrow();
        else if (cell == 29)
            art = Letter(*heavy, plan, scale, 0.03, threshold, true);
        else if (plan.code != 0)
            art = Letter(*font, plan, scale, 0.0, threshold, false);
        if (cell == 9)
            MixTeth(art);
        if (cell == 16)
            StrayAyin(art);

        std::printf("\nimage %d 30 30 ; %s\n", cell, plan.name);
        if (*plan.ink)
            std::printf("key # %s\n", plan.ink);
        if (cell == 9)
            std::printf("key o #FFFF00\nkey t #FFFF20\nkey y #FFFF79\n");
        if (cell == 16)
            std::printf("key x #795000\n");
        for (const std::string& row : art)
            std::printf("%s\n", row.c_str());
    }
    return 0;
}
