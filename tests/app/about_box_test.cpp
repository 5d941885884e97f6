// The About box as a person uses it: it opens from the system menu with the
// check box showing the colour mode, Escape undoes whatever was done in it,
// and OK on an unchanged state leaves the calculator as it was. And the ways
// a person ends the program.
#include "calculator_screen.h"
#include "settings_hive.h"
#include "test_names.h"

#include "user/core/window_system.h"

#include "resource.h"

#include <gtest/gtest.h>

using namespace orva::test;

namespace
{

struct Opening
{
    const char* name;
    Strip mode;
    bool fromCaptionIcon; // otherwise Alt+Space
};

std::ostream& operator<<(std::ostream& out, const Opening& o)
{
    return out << o.name;
}

class AboutBox : public ::testing::TestWithParam<Opening>
{
};

TEST_P(AboutBox, OpensWithTheCheckBoxShowingTheColorMode)
{
    const Opening& opening = GetParam();
    ProgramRun run;
    if (opening.mode == Strip::Black)
        run.hive->write(HiveWithSetting(ThisApplicationName(), "\"ColorMode\"=dword:00000000"));
    run.Run({
        [&](ProgramRun& p)
        {
            if (opening.fromCaptionIcon)
                p.ClickCaptionIcon(p.Calculator());
            else
                p.OpenSystemMenu();
        },
        [](ProgramRun& p) { p.Type('A'); },
        [&](ProgramRun& p)
        {
            const HWND box = p.ActiveBox();
            ASSERT_NE(box, p.Calculator());
            EXPECT_FALSE(IsWindowEnabled(p.Calculator())) << "the calculator waits for the box";
            EXPECT_EQ(IsDlgButtonChecked(box, IDC_COLOR),
                      opening.mode == Strip::Color ? BST_CHECKED : BST_UNCHECKED);
            p.Type(VK_ESCAPE);
        },
        [&](ProgramRun& p)
        {
            EXPECT_EQ(p.ActiveBox(), p.Calculator());
            EXPECT_TRUE(KeysShow(p, opening.mode));
            p.ClickExit();
        },
    });
}

INSTANTIATE_TEST_SUITE_P(
    Openings, AboutBox,
    ::testing::Values(Opening{"colour mode with Alt Space", Strip::Color, false},
                      Opening{"black mode with Alt Space", Strip::Black, false},
                      Opening{"colour mode from the caption icon", Strip::Color, true},
                      Opening{"black mode from the caption icon", Strip::Black, true}),
    TestNameOf<Opening>);

TEST(AboutBoxEscape, LeavesTheColorModeAsItWasAfterTheCheckBoxWasTurnedOver)
{
    Seen before;
    ProgramRun run;
    run.Run({
        [](ProgramRun& p) { p.ClickKey(1); },
        [](ProgramRun& p) { p.ClickKey(2); },
        [&](ProgramRun& p)
        {
            before = Look(p);
            p.ChooseAbout();
        },
        [](ProgramRun& p) { p.Click(GetDlgItem(p.ActiveBox(), IDC_COLOR)); },
        [](ProgramRun& p)
        {
            EXPECT_EQ(IsDlgButtonChecked(p.ActiveBox(), IDC_COLOR), BST_UNCHECKED);
            p.Type(VK_ESCAPE);
        },
        [&](ProgramRun& p)
        {
            ExpectSame(Look(p), before);
            EXPECT_TRUE(KeysShow(p, Strip::Color));
            p.ChooseAbout();
        },
        [](ProgramRun& p)
        {
            EXPECT_EQ(IsDlgButtonChecked(p.ActiveBox(), IDC_COLOR), BST_CHECKED)
                << "the box shows the mode, not the check box as it was left";
            p.Type(VK_ESCAPE);
        },
        &ProgramRun::ClickExit,
    });
    const StoredSetting stored = ReadSetting(ThisApplicationName());
    EXPECT_FALSE(stored.type) << "nothing changed, so nothing is stored";
}

// OK, clicked or by Enter, on the mode the box opened with: the calculator
// shows exactly what it showed, and nothing is stored.
class AboutBoxOk : public ::testing::TestWithParam<Strip>
{
};

TEST_P(AboutBoxOk, OnAnUnchangedStateLeavesTheCalculatorAsItWas)
{
    const Strip mode = GetParam();
    const std::string hive =
        HiveWithSetting(ThisApplicationName(), "\"ColorMode\"=dword:0000000" +
                                                   std::string(mode == Strip::Color ? "1" : "0"));
    Seen before;
    ProgramRun run;
    run.hive->write(hive);
    run.Run({
        [](ProgramRun& p) { p.ClickKey(12); },
        [&](ProgramRun& p)
        {
            before = Look(p);
            p.ChooseAbout();
        },
        [](ProgramRun& p) { p.Click(GetDlgItem(p.ActiveBox(), IDOK)); },
        [&](ProgramRun& p)
        {
            ExpectSame(Look(p), before);
            p.ChooseAbout();
        },
        [](ProgramRun& p) { p.Type(VK_RETURN); },
        [&](ProgramRun& p)
        {
            ExpectSame(Look(p), before);
            EXPECT_TRUE(KeysShow(p, mode));
            p.ClickExit();
        },
    });
    EXPECT_EQ(run.hive->read(), hive);
}

INSTANTIATE_TEST_SUITE_P(ColorModes, AboutBoxOk, ::testing::Values(Strip::Color, Strip::Black),
                         ::testing::PrintToStringParamName());

// How a person ends the program: each way ends it at once, with no window of
// it left.
struct Ending
{
    const char* name;
    std::vector<ProgramRun::Step> steps;
};

std::ostream& operator<<(std::ostream& out, const Ending& e)
{
    return out << e.name;
}

class Endings : public ::testing::TestWithParam<Ending>
{
};

TEST_P(Endings, EndTheProgram)
{
    const std::size_t windowsBefore = orva::user::LiveWindowCount();
    std::vector<ProgramRun::Step> steps = {[](ProgramRun& p) { p.MoveOverKey(1); }};
    Append(steps, GetParam().steps);
    ProgramRun run;
    EXPECT_TRUE(run.Run(std::move(steps)));
    EXPECT_EQ(orva::user::LiveWindowCount(), windowsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Endings,
    ::testing::Values(
        Ending{"Exit", {&ProgramRun::ClickExit}},
        Ending{"Escape", {[](ProgramRun& p) { p.Type(VK_ESCAPE); }}},
        Ending{"the close box", {[](ProgramRun& p) { p.ClickCloseBox(p.Calculator()); }}},
        // The first focus is on Clear; Tab leads to Exit, and Enter presses the
        // focused button (the space bar enters a space in the word).
        Ending{"Tab to Exit and Enter",
               {[](ProgramRun& p) { p.Type(VK_TAB); }, [](ProgramRun& p) { p.Type(VK_RETURN); }}}),
    TestNameOf<Ending>);

} // namespace

namespace
{

// How the calculator behind the open About box is given the keyboard.
struct Reach
{
    const char* name;
    bool byClick;     // a click on one of its keys; otherwise the desktop's focus
    bool focusLeaves; // the desktop says first that the box lost the keyboard
};

std::ostream& operator<<(std::ostream& out, const Reach& r)
{
    return out << r.name;
}

orva::host::SurfaceId SurfaceOf(const ProgramRun& p, orva::host::SurfaceRole role)
{
    for (const auto& s : p.host.Surfaces())
        if (s.role == role && s.shown)
            return s.id;
    return orva::host::kNoSurface;
}

class BehindTheBox : public ::testing::TestWithParam<Reach>
{
};

// As on the real system: the disabled calculator activates the box it is
// waiting for, the box's last active popup, which keeps the keyboard.
TEST_P(BehindTheBox, TheBoxKeepsTheKeyboard)
{
    const Reach& reach = GetParam();
    using orva::host::SurfaceRole;
    ProgramRun run;
    HWND box = nullptr;
    run.Run({
        [](ProgramRun& p) { p.OpenSystemMenu(); },
        [](ProgramRun& p) { p.Type('A'); },
        [&](ProgramRun& p)
        {
            box = p.ActiveBox();
            ASSERT_NE(box, p.Calculator());
            if (reach.byClick)
                p.ClickKey(1);
            else
            {
                if (reach.focusLeaves)
                    p.host.Focus(SurfaceOf(p, SurfaceRole::Owned), false);
                p.host.Focus(SurfaceOf(p, SurfaceRole::Main), true);
            }
        },
        [&](ProgramRun& p)
        {
            EXPECT_EQ(p.ActiveBox(), box);
            EXPECT_EQ(GetLastActivePopup(p.Calculator()), box);
            EXPECT_EQ(p.host.ActiveSurface(), SurfaceOf(p, SurfaceRole::Owned))
                << "the desktop is told to hand the keyboard back";
            EXPECT_EQ(p.FieldText(IDC_RESULT), "") << "the click typed nothing";
            p.Type(VK_ESCAPE);
        },
        [&](ProgramRun& p)
        {
            EXPECT_FALSE(IsWindow(box));
            EXPECT_EQ(p.ActiveBox(), p.Calculator()) << "the calculator stays";
            EXPECT_EQ(GetLastActivePopup(p.Calculator()), p.Calculator());
            p.ClickExit();
        },
    });
}

INSTANTIATE_TEST_SUITE_P(Reaches, BehindTheBox,
                         ::testing::Values(Reach{"a click on a key", true, false},
                                           Reach{"the desktop's focus", false, false},
                                           Reach{"the desktop's focus moving from the box", false,
                                                 true}),
                         TestNameOf<Reach>);

} // namespace
