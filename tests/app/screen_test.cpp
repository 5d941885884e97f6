// The composed screen, compared pixel for pixel with the built glyph strips:
// the word strip after each sequence of the key table, the keys' glyphs with
// their background transparent, a key held down, and the keys and the strip
// right after the About box switched the colour mode.
#include "calculator_screen.h"
#include "key_sequences.h"
#include "settings_hive.h"

#include "resource.h"

#include <gtest/gtest.h>

using namespace orva::test;

namespace
{

class WordStrip : public ::testing::TestWithParam<KeySequence>
{
};

TEST_P(WordStrip, ShowsTheWordFromTheRightAndBlankSlotsAfterIt)
{
    const KeySequence& sequence = GetParam();
    std::vector<ProgramRun::Step> steps;
    for (const Action& action : sequence.actions)
        steps.push_back([action](ProgramRun& p) { action.Do(p); });
    steps.push_back(
        [&](ProgramRun& p)
        {
            EXPECT_TRUE(StripShows(p.ClientArea(p.Calculator()), sequence.word, Strip::Color));
            p.ClickExit();
        });
    ProgramRun run;
    run.Run(std::move(steps));
}

INSTANTIATE_TEST_SUITE_P(KeySequences, WordStrip, ::testing::ValuesIn(kKeySequences),
                         TestNameOf<KeySequence>);

// Each key draws its own cell of the strip its colour mode selects, and the
// strip's background lets the button face show through.
class KeyGlyphs : public ::testing::TestWithParam<Strip>
{
};

TEST_P(KeyGlyphs, ShowTheirCellOverTheButtonFace)
{
    const Strip strip = GetParam();
    ProgramRun run;
    if (strip == Strip::Black)
        run.hive->write(HiveWithSetting(ThisApplicationName(), "\"ColorMode\"=dword:00000000"));
    run.Run({[&](ProgramRun& p)
             {
                 EXPECT_TRUE(KeysShow(p, strip));
                 // Outside the glyph's square every key is the blank key's frame.
                 const Image blank = KeyImage(p, kSpaceKey);
                 for (int key = 1; key < kKeys; ++key)
                 {
                     const Image image = KeyImage(p, key);
                     for (int y = 0; y < image.height; ++y)
                         for (int x = 0; x < image.width; ++x)
                         {
                             if (x < 3 || x >= 33 || y < 3 || y >= 33)
                             {
                                 ASSERT_EQ(image.at(x, y), blank.at(x, y))
                                     << "key " << key << " at (" << x << ", " << y << ")";
                             }
                         }
                 }
                 p.ClickExit();
             }});
}

INSTANTIATE_TEST_SUITE_P(ColorModes, KeyGlyphs, ::testing::Values(Strip::Color, Strip::Black),
                         ::testing::PrintToStringParamName());

// While the mouse button is held down on a key its glyph stands one pixel to
// the right; let go on the key, it is a press.
class HeldKey : public ::testing::TestWithParam<int>
{
};

TEST_P(HeldKey, ShowsItsGlyphOnePixelToTheRight)
{
    const int key = GetParam();
    ProgramRun run;
    run.Run({
        [&](ProgramRun& p) { p.PressKey(key); },
        [&](ProgramRun& p)
        {
            EXPECT_TRUE(ShowsCell(KeyImage(p, key), key, Strip::Color, 1));
            p.Release();
        },
        [&](ProgramRun& p)
        {
            EXPECT_TRUE(ShowsCell(KeyImage(p, key), key, Strip::Color, 0));
            const std::vector<int> word = key == kDeleteKey ? std::vector<int>{} : std::vector{key};
            EXPECT_TRUE(StripShows(p.ClientArea(p.Calculator()), word, Strip::Color));
            p.ClickExit();
        },
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKey, ::testing::Values(1, 9, 12, 23, 29),
                         [](const ::testing::TestParamInfo<int>& key)
                         { return "Key" + std::to_string(key.param); });

// The first screen after OK shows every key and every letter of the word from
// the other strip, with no key left in the old colours; a second switch, made
// with the keyboard, brings the first strip back.
TEST(ColorSwitch, RepaintsTheKeysAndTheStripFromTheOtherStrip)
{
    const std::vector<int> word = {1, 2, 3, 12, 22, 29};
    std::vector<ProgramRun::Step> steps;
    for (const int key : word)
        steps.push_back([key](ProgramRun& p) { p.ClickKey(key); });
    Append(steps, SwitchColorMode());
    steps.push_back(
        [&](ProgramRun& p)
        {
            EXPECT_TRUE(KeysShow(p, Strip::Black));
            EXPECT_TRUE(StripShows(p.ClientArea(p.Calculator()), word, Strip::Black));
            p.ChooseAbout();
        });
    // OK has the focus; Tab leads to the check box, Space turns it over and
    // Enter presses the default button, OK.
    steps.push_back([](ProgramRun& p) { p.Type(VK_TAB); });
    steps.push_back([](ProgramRun& p) { p.Type(VK_SPACE); });
    steps.push_back([](ProgramRun& p) { p.Type(VK_RETURN); });
    steps.push_back(
        [&](ProgramRun& p)
        {
            EXPECT_TRUE(KeysShow(p, Strip::Color));
            EXPECT_TRUE(StripShows(p.ClientArea(p.Calculator()), word, Strip::Color));
            p.ClickExit();
        });
    ProgramRun run;
    run.Run(std::move(steps));
}

} // namespace
