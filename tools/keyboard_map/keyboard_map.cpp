// Makes the picture of which physical key enters which letter: a US keyboard's
// main block, each key with its US label and, where the calculator's layout
// gives it a letter, that letter's glyph from the built strip. It asks the
// program's own KeyOfScanCode, so the picture cannot disagree with it:
//   make_keyboard_map <glyphs_color.bmp> <out.png>
#include "glyph_strip.h"
#include "key_canvas.h"
#include "pixel_font.h"
#include "png_writer.h"
#include "tool_files.h"
#include "us_keyboard.h"

#include "hebrew_keyboard.h"
#include "key_table.h"

#include <utility>
#include <vector>

namespace
{

using namespace orva::tools;
using namespace orva::tools::keyboard_map;

constexpr int kQuarter = 12;        // a quarter of a letter key's width
constexpr int kUnit = 4 * kQuarter; // a letter key's slot, gap included
constexpr int kMargin = 8;
constexpr int kGlyphGap = 3;                   // between a key's plain and shifted letter
constexpr int kLabelInset = 4;                 // from the key's outer edge
constexpr int kGlyphTop = 14;                  // the glyph cell's top row within a key
constexpr std::uint32_t kFaceColor = 0xC0C0C0; // the classic button face
constexpr std::uint32_t kLabelColor = 0x000000;
constexpr char kShiftArrow = '^';

// The letters a key enters, plain and then with Shift when that differs.
std::vector<int> LettersOf(const PhysicalKey& key)
{
    std::vector<int> letters;
    const int plain = KeyOfScanCode(key.scanCode, FALSE);
    const int shifted = KeyOfScanCode(key.scanCode, TRUE);
    if (IsKeyIndex(plain))
        letters.push_back(plain);
    if (IsKeyIndex(shifted) && shifted != plain)
        letters.push_back(shifted);
    return letters;
}

void DrawLetters(KeyCanvas& canvas, const GlyphStrip& strip, const std::vector<int>& letters,
                 Box box)
{
    std::vector<Glyph> glyphs;
    int width = 0;
    for (const int letter : letters)
    {
        Glyph glyph = strip.InkOf(letter);
        if (glyph.width == 0)
            continue; // the space has no ink
        width += glyph.width + (glyphs.empty() ? 0 : kGlyphGap);
        glyphs.push_back(std::move(glyph));
    }
    // Side by side on one baseline, in the middle of the key as on the calculator's.
    int x = box.x + (box.width - width) / 2;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
    {
        const Glyph& glyph = glyphs[i];
        canvas.Stamp(x, box.y + kGlyphTop, glyph.pixels, glyph.width, strip.Background());
        if (i > 0)
            canvas.Text(x + (glyph.width - kPixelGlyphWidth) / 2, box.y + kLabelInset,
                        {&kShiftArrow, 1}, kLabelColor);
        x += glyph.width + kGlyphGap;
    }
}

void DrawKey(KeyCanvas& canvas, const GlyphStrip& strip, const PhysicalKey& key, Box box)
{
    canvas.RaisedKey(box, kFaceColor);
    const std::vector<int> letters = LettersOf(key);
    const int labelX = box.x + kLabelInset;
    const int labelY = box.y + kLabelInset;
    if (letters.empty())
        canvas.GrayedText(labelX, labelY, key.label);
    else
        canvas.Text(labelX, labelY, key.label, kLabelColor);
    DrawLetters(canvas, strip, letters, box);
}

} // namespace

int main(int argc, char** argv)
{
    if (!CheckUsage(argc, Exactly(2), argv[0], "<glyphs_color.bmp> <out.png>"))
        return kExitUsage;
    const auto strip = GlyphStrip::Load(argv[1]);
    const auto font = PixelFont::LoadTreeFont();
    if (!strip || !font)
        return kExitFailure;

    const auto rows = UsKeyboardRows();
    int rowQuarters = 0;
    for (const PhysicalKey& key : rows.front())
        rowQuarters += key.quarters;
    // The strip's background is the calculator window's colour.
    KeyCanvas canvas(2 * kMargin + rowQuarters * kQuarter,
                     2 * kMargin + static_cast<int>(rows.size()) * kUnit, strip->Background(),
                     *font);
    int y = kMargin;
    for (const auto& row : rows)
    {
        int x = kMargin;
        for (const PhysicalKey& key : row)
        {
            const int width = key.quarters * kQuarter;
            // One pixel of every slot's edge is the gap between keys.
            DrawKey(canvas, *strip, key, {x + 1, y + 1, width - 2, kUnit - 2});
            x += width;
        }
        y += kUnit;
    }
    return WritePng(argv[2], canvas.Width(), canvas.Height(), canvas.Pixels(), false)
               ? 0
               : kExitFailure;
}
