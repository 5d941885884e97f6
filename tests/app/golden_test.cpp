// Golden images of the calculator window as a person sees it on the screen:
// empty, with " 6 ", with a full word of 32 letters (the whole strip, the
// first letter at its right end and the 32nd at client x 10), in black mode,
// and with the About box over it.
#include "calculator_screen.h"
#include "golden_image.h"
#include "settings_hive.h"
#include "test_names.h"

#include "resource.h"

#include <gtest/gtest.h>

using namespace orva::test;

namespace
{

struct Scene
{
    const char* name;
    Strip mode;
    std::vector<int> word; // typed key by key
    bool aboutBox;         // opened over the calculator at the end
};

std::ostream& operator<<(std::ostream& out, const Scene& s)
{
    return out << s.name;
}

std::vector<int> FullWord()
{
    std::vector<int> word;
    for (int key = 1; key < kKeys; ++key)
        if (key != kDeleteKey)
            word.push_back(key);
    for (int key = 1; word.size() < kSlots; ++key)
        word.push_back(key);
    return word;
}

const std::vector<Scene> kScenes = {
    {"calculator empty", Strip::Color, {}, false},
    {"calculator six", Strip::Color, {1, 2, 3}, false},
    {"calculator 32 letters", Strip::Color, FullWord(), false},
    {"calculator black", Strip::Black, {1, 2, 3}, false},
    {"about box", Strip::Color, {1, 2, 3}, true},
};

std::string GoldenPath(const Scene& scene)
{
    std::string file = scene.name;
    for (char& c : file)
        if (c == ' ')
            c = '_';
    return "tests/app/golden/" + file + ".png";
}

class Golden : public ::testing::TestWithParam<Scene>
{
};

TEST_P(Golden, CalculatorWindow)
{
    const Scene& scene = GetParam();
    std::vector<ProgramRun::Step> steps;
    for (const int key : scene.word)
        steps.push_back([key](ProgramRun& p) { p.ClickKey(key); });
    if (scene.aboutBox)
        steps.push_back([](ProgramRun& p) { p.ChooseAbout(); });
    steps.push_back(
        [&](ProgramRun& p)
        {
            // Everything the image holds has been checked on its own too.
            if (!scene.aboutBox)
            {
                EXPECT_TRUE(StripShows(p.ClientArea(p.Calculator()), scene.word, scene.mode));
            }
            EXPECT_TRUE(MatchesGolden(p.ScreenArea(ProgramRun::ScreenRect(p.Calculator())),
                                      GoldenPath(scene)));
            if (scene.aboutBox)
                p.Type(VK_ESCAPE);
        });
    steps.push_back([](ProgramRun& p) { p.Click(p.Control(IDOK)); });
    ProgramRun run;
    if (scene.mode == Strip::Black)
        run.hive->write(HiveWithSetting(ThisApplicationName(), "\"ColorMode\"=dword:00000000"));
    run.Run(std::move(steps));
}

INSTANTIATE_TEST_SUITE_P(Scenes, Golden, ::testing::ValuesIn(kScenes), TestNameOf<Scene>);

} // namespace
