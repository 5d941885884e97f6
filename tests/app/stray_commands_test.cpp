// The keys' private commands carry a key index in lParam, and any window may
// post them. One whose index names no key changes nothing a person sees: not
// the fields, not the strip, and not which key counts as hovered last.
#include "calculator_screen.h"
#include "test_names.h"

#include "resource.h"

#include <gtest/gtest.h>

#include <climits>

using namespace orva::test;

namespace
{

struct StrayCommand
{
    const char* name;
    WPARAM command;
    LPARAM index;
};

std::ostream& operator<<(std::ostream& out, const StrayCommand& c)
{
    return out << c.name;
}

// 0x100000001 names Aleph in its low 32 bits only.
const std::vector<StrayCommand> kStrays = {
    {"press of key -1", ID_KEY_PRESSED, -1},
    {"press of key 30", ID_KEY_PRESSED, 30},
    {"press of key INT_MAX", ID_KEY_PRESSED, INT_MAX},
    {"press of key INT_MIN", ID_KEY_PRESSED, INT_MIN},
    {"press of key 2 to the 32 plus 1", ID_KEY_PRESSED, static_cast<LPARAM>(0x100000001LL)},
    {"hover of key -1", ID_KEY_HOVER, -1},
    {"hover of key 30", ID_KEY_HOVER, 30},
    {"hover of key INT_MAX", ID_KEY_HOVER, INT_MAX},
    {"hover of key INT_MIN", ID_KEY_HOVER, INT_MIN},
    {"hover of key 2 to the 32 plus 1", ID_KEY_HOVER, static_cast<LPARAM>(0x100000001LL)},
};

class StrayCommands : public ::testing::TestWithParam<StrayCommand>
{
};

TEST_P(StrayCommands, ChangeNothing)
{
    const StrayCommand& stray = GetParam();
    Seen before;
    ProgramRun run;
    run.Run({
        [](ProgramRun& p) { p.ClickKey(2); },
        [](ProgramRun& p) { p.ClickKey(3); },
        [&](ProgramRun& p)
        {
            before = Look(p);
            ASSERT_EQ(before.hover, " 2 Guimel : 3");
            PostMessageA(p.Calculator(), WM_COMMAND, stray.command, stray.index);
        },
        [&](ProgramRun& p)
        {
            ExpectSame(Look(p), before);
            // No key took Guimel's place as the one hovered last, not even
            // Aleph, which the low 32 bits of one index name.
            p.MoveOverKey(1);
        },
        [](ProgramRun& p)
        {
            EXPECT_EQ(p.FieldText(IDC_HOVER_TEXT), " 0 Aleph : 1");
            p.MoveOverKey(3);
        },
        [&](ProgramRun& p)
        {
            ExpectSame(Look(p), before);
            p.Click(p.Control(IDOK));
        },
    });
}

INSTANTIATE_TEST_SUITE_P(Commands, StrayCommands, ::testing::ValuesIn(kStrays),
                         TestNameOf<StrayCommand>);

} // namespace
