// The calculator as a person reads it off the screen: the glyph cell each
// slot of the word strip shows, and the glyph each key shows, both compared
// pixel for pixel with the built strips.
#pragma once

#include "glyph_strips.h"
#include "program_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orva::test
{

constexpr int kSlots = 32;
constexpr int kKeys = 30;
constexpr int kSpaceKey = 0;
constexpr int kDeleteKey = 23;

// Slot k of the word strip in the client area: x 630 - 20 k, y 10, 20 x 30.
RECT SlotRect(int slot);

// The cell whose columns 4 ... 23 the slot shows exactly; nothing when it
// shows no cell of `strip`.
std::optional<int> CellInSlot(const Image& client, int slot, Strip strip);

// The 32 slots show `word` (key indices, first letter first) and blank
// cells after it, all from `strip`.
::testing::AssertionResult StripShows(const Image& client, const std::vector<int>& word,
                                      Strip strip);

// A key's 36 x 36 pixels as the screen shows them.
Image KeyImage(const ProgramRun& run, int key);

// The key shows `cell` of `strip` at (3 + shift, 3) with its background
// transparent: ink pixels in their colour, the rest of the 30 x 30 square in
// the button face's colour.
::testing::AssertionResult ShowsCell(const Image& key, int cell, Strip strip, int shift = 0);

// The two images are the same, pixel for pixel.
::testing::AssertionResult SamePixels(const Image& actual, const Image& expected);

// Every key shows its own cell of `strip`, released, on the screen as it is
// now or as `screen` holds it.
::testing::AssertionResult KeysShow(const ProgramRun& run, Strip strip);
::testing::AssertionResult KeysShow(const ProgramRun& run, const Image& screen, Strip strip);

// The strip that every key and the word strip, showing `word`, are drawn
// from; nothing when it is neither strip alone.
std::optional<Strip> StripShown(const ProgramRun& run, const std::vector<int>& word);

// What a person sees of the calculator: both fields and the client area.
struct Seen
{
    std::string result;
    std::string hover;
    Image client;
};

Seen Look(const ProgramRun& run);

// Nothing a person sees has changed.
void ExpectSame(const Seen& now, const Seen& before);

} // namespace orva::test
