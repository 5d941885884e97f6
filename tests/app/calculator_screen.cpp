/*
 * Reads the calculator's look back from captured pixels. The word strip is checked slot by slot:
 * SlotRect places each slot, and its columns are compared with the glyph cells that CellPixel
 * gives. Keys are cropped from a screenshot and compared with their own cell, with the cell's
 * background replaced by the button face colour. Every check returns a gtest AssertionResult that
 * names the first slot, key or pixel that differs. StripShown, Look and ExpectSame build on these
 * checks.
 */
#include "calculator_screen.h"

#include <cstdio>
#include <string>

namespace orva::test
{
namespace
{

constexpr int kSlotWidth = 20;
constexpr int kSliceLeft = 4; // a slot shows columns 4 ... 23 of its cell
constexpr int kGlyphInset = 3;

// Formats a 0xRRGGBB pixel as "#" and at least six uppercase hex digits, so 0x00FF00 becomes
// "#00FF00"; 16 chars hold the longest result.
std::string Hex(std::uint32_t pixel)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(pixel));
    return text;
}

// COLORREF keeps red in its low byte, so the channels are repacked as 0xRRGGBB to compare with
// Image pixels.
std::uint32_t FaceColor()
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return static_cast<std::uint32_t>(GetRValue(face)) << 16 |
           static_cast<std::uint32_t>(GetGValue(face)) << 8 | GetBValue(face);
}

// An exact match over kCellSize rows and kSlotWidth columns, with cell columns offset by
// kSliceLeft; the first differing pixel gives false.
bool SlotShowsCell(const Image& client, int slot, Strip strip, int cell)
{
    const RECT r = SlotRect(slot);
    for (int y = 0; y < kCellSize; ++y)
        for (int x = 0; x < kSlotWidth; ++x)
            if (client.at(r.left + x, r.top + y) != CellPixel(strip, cell, kSliceLeft + x, y))
                return false;
    return true;
}

} // namespace

RECT SlotRect(int slot)
{
    // Slots run right to left: slot 0 spans x 630..650 and slot 31 spans x 10..30.
    const int left = 630 - kSlotWidth * slot;
    return {left, 10, left + kSlotWidth, 10 + kCellSize};
}

std::optional<int> CellInSlot(const Image& client, int slot, Strip strip)
{
    // Returns the lowest matching cell index among the kKeys cells.
    for (int cell = 0; cell < kKeys; ++cell)
        if (SlotShowsCell(client, slot, strip, cell))
            return cell;
    return std::nullopt;
}

::testing::AssertionResult StripShows(const Image& client, const std::vector<int>& word,
                                      Strip strip)
{
    // Slot 0 reaches furthest right (650), so this width check keeps every at() read inside the
    // image.
    if (client.width < SlotRect(0).right)
        return ::testing::AssertionFailure()
               << "the client area is " << client.width << " wide, too narrow for the strip";
    for (int slot = 0; slot < kSlots; ++slot)
    {
        // Slots past the word expect cell 0; a 4-letter word leaves slots 4..31 expecting cell 0.
        const int wanted = slot < static_cast<int>(word.size()) ? word[slot] : 0;
        if (SlotShowsCell(client, slot, strip, wanted))
            continue;
        // This is reached only on a mismatch, to report which cell, if any, the slot shows
        // instead.
        const std::optional<int> shown = CellInSlot(client, slot, strip);
        return ::testing::AssertionFailure()
               << "slot " << slot << " should show " << NameOf(strip) << " cell " << wanted
               << " but shows "
               << (shown ? "cell " + std::to_string(*shown) : std::string("no cell of the strip"));
    }
    return ::testing::AssertionSuccess();
}

Image KeyImage(const ProgramRun& run, int key)
{
    return run.ScreenArea(ProgramRun::ScreenRect(run.Key(key)));
}

::testing::AssertionResult ShowsCell(const Image& key, int cell, Strip strip, int shift)
{
    const std::uint32_t face = FaceColor();
    for (int y = 0; y < kCellSize; ++y)
        for (int x = 0; x < kCellSize; ++x)
        {
            const std::uint32_t ink = CellPixel(strip, cell, x, y);
            // The key draws the glyph transparently, so background pixels must show the face
            // colour.
            const std::uint32_t wanted = ink == kBackground ? face : ink;
            // The shift moves the reading window right, so with shift 1 glyph column 0 is read at
            // key column 4.
            const std::uint32_t shown = key.at(kGlyphInset + shift + x, kGlyphInset + y);
            if (shown != wanted)
                return ::testing::AssertionFailure()
                       << "at (" << x << ", " << y << ") of " << NameOf(strip) << " cell " << cell
                       << " the key shows " << Hex(shown) << " instead of " << Hex(wanted);
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SamePixels(const Image& actual, const Image& expected)
{
    // Sizes are compared first so the pixel loops stay in range of both images.
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure()
               << "the image is " << actual.width << " x " << actual.height << ", not "
               << expected.width << " x " << expected.height;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.at(x, y) != expected.at(x, y))
                return ::testing::AssertionFailure()
                       << "at (" << x << ", " << y << ") " << Hex(actual.at(x, y)) << " instead of "
                       << Hex(expected.at(x, y));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult KeysShow(const ProgramRun& run, Strip strip)
{
    return KeysShow(run, run.Screen(), strip);
}

::testing::AssertionResult KeysShow(const ProgramRun& run, const Image& screen, Strip strip)
{
    for (int key = 0; key < kKeys; ++key)
    {
        // All keys are cropped from one screen image, so they are judged from a single frame and
        // with no shift.
        const Image image = ProgramRun::Crop(screen, ProgramRun::ScreenRect(run.Key(key)));
        const ::testing::AssertionResult shows = ShowsCell(image, key, strip);
        if (!shows)
            return ::testing::AssertionFailure() << "key " << key << ": " << shows.message();
    }
    return ::testing::AssertionSuccess();
}

std::optional<Strip> StripShown(const ProgramRun& run, const std::vector<int>& word)
{
    // Color is tried before Black, and a strip counts only if both the keys and the word strip
    // agree.
    for (const Strip strip : {Strip::Color, Strip::Black})
        if (KeysShow(run, strip) && StripShows(run.ClientArea(run.Calculator()), word, strip))
            return strip;
    return std::nullopt;
}

Seen Look(const ProgramRun& run)
{
    return {run.FieldText(IDC_RESULT), run.FieldText(IDC_HOVER_TEXT),
            run.ClientArea(run.Calculator())};
}

void ExpectSame(const Seen& now, const Seen& before)
{
    EXPECT_EQ(now.result, before.result);
    EXPECT_EQ(now.hover, before.hover);
    // SamePixels reports the first differing pixel.
    EXPECT_TRUE(SamePixels(now.client, before.client));
}

} // namespace orva::test
