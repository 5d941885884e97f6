// The ways of counting as a person uses them: chosen from the context menu by
// mnemonic or by Ctrl+1 ... Ctrl+4, followed by the result field, the hover
// field and Ctrl+C, shown as four sums on the menu, kept over a restart as
// soon as chosen, and a bad stored choice counted great and left alone.
#include "context_menu.h"
#include "settings_hive.h"
#include "test_names.h"

#include "key_table.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace orva::test;

namespace
{

const int kFinalMem = 25;
const std::vector<int> kShalom = {21, 12, 6, kFinalMem}; // Shin Lamed Vav final Mem
// The index of the first method row in MenuRows' result, so method m sits at row kMethodRows + m.
const int kMethodRows = 3; // the menu's rows: Copy sum, Copy word, Paste word, the methods

// Clicks the keys in order, all within one step.
void Spell(ProgramRun& p, const std::vector<int>& keys)
{
    for (int key : keys)
        p.ClickKey(key);
}

// Holds the modifier down across the key press, as a person would for a chord.
void Chord(ProgramRun& p, std::uint16_t modifier, std::uint16_t key)
{
    p.host.KeyDown(modifier);
    p.host.Key(key);
    p.host.KeyUp(modifier);
}

// Builds the four bytes the hive holds for a REG_DWORD (low byte first), so method 3 becomes 03 00
// 00 00.
std::string StoredMethodData(int method)
{
    return std::string{static_cast<char>(method), 0, 0, 0};
}

// The rows of the open menu, or none with a failure.
std::vector<MenuRow> OpenRows(const ProgramRun& p)
{
    const std::optional<RECT> menu = OpenMenu(p);
    if (!menu)
    {
        // ADD_FAILURE does not abort the test, so callers simply receive no rows.
        ADD_FAILURE() << "no menu opened";
        return {};
    }
    return MenuRows(p, *menu);
}

// Which method the open menu checks, -1 for none or more than one.
int CheckedMethod(const ProgramRun& p)
{
    // A check in the first kMethodRows rows, or a second check, gives -1; otherwise the result is
    // the row index minus kMethodRows, so a check at row 4 gives 1.
    const std::vector<MenuRow> rows = OpenRows(p);
    int checked = -1;
    for (std::size_t i = 0; i < rows.size(); i++)
        if (rows[i].checked)
        {
            if (checked >= 0 || i < kMethodRows)
                return -1;
            checked = static_cast<int>(i) - kMethodRows;
        }
    return checked;
}

// key is the mnemonic letter or the digit pressed with Ctrl; result is the result field's full
// text, spaces included.
struct ChoiceCase
{
    const char* name;
    int method;
    bool byMenu; // its mnemonic on the open menu, else Ctrl and its digit
    std::uint16_t key;
    const char* result;
    const char* hover; // over final Mem
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c)
{
    return out << c.name;
}

class Choosing : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(Choosing, CountsTheFieldsAndTheCopyAndIsStoredAtOnce)
{
    const ChoiceCase& c = GetParam();
    ProgramRun run;
    run.Run({
        [&](ProgramRun& p)
        {
            // The pointer is moved over the final Mem so the hover field has text to show.
            Spell(p, kShalom);
            p.MoveOverKey(kFinalMem);
            if (c.byMenu)
                RightClickBackground(p);
            else
                Chord(p, VK_CONTROL, c.key);
        },
        [&](ProgramRun& p)
        {
            // The mnemonic is typed in a later step, once the menu is open, after confirming that
            // great is checked by default; the Ctrl path does nothing here.
            if (c.byMenu)
            {
                EXPECT_EQ(CheckedMethod(p), METHOD_GREAT) << "the default";
                p.Type(c.key);
            }
        },
        [&](ProgramRun& p)
        {
            EXPECT_FALSE(OpenMenu(p).has_value());
            EXPECT_EQ(p.FieldText(IDC_RESULT), c.result);
            EXPECT_EQ(p.FieldText(IDC_HOVER_TEXT), c.hover);
            // The setting is read before exit, which proves the choice was stored as soon as it
            // was made.
            const StoredSetting stored = ReadSetting(ThisApplicationName(), "Method");
            EXPECT_EQ(stored.type, std::optional<DWORD>(REG_DWORD)) << "stored when chosen";
            EXPECT_EQ(stored.data, StoredMethodData(c.method));
            Chord(p, VK_CONTROL, 'C');
        },
        [&](ProgramRun& p)
        {
            // Removes the leading and trailing space, so " 936 " becomes "936", the text Ctrl+C
            // should put on the clipboard.
            std::string sum = c.result;
            sum = sum.substr(1, sum.size() - 2);
            EXPECT_EQ(p.host.Clipboard(), std::optional<std::string>(sum));
            RightClickBackground(p);
        },
        [&](ProgramRun& p)
        {
            EXPECT_EQ(CheckedMethod(p), c.method) << "the menu checks the choice";
            p.Type(VK_ESCAPE);
        },
        [](ProgramRun& p) { p.ClickExit(); },
    });
}

// Each method appears twice with the same expected fields, so the menu route and the Ctrl route
// must agree.
INSTANTIATE_TEST_SUITE_P(
    Methods, Choosing,
    ::testing::Values(
        ChoiceCase{"great by its mnemonic", METHOD_GREAT, true, 'G', " 936 ", " 12 Mem : 600"},
        ChoiceCase{"standard by its mnemonic", METHOD_STANDARD, true, 'S', " 376 ", " 12 Mem : 40"},
        ChoiceCase{"ordinal by its mnemonic", METHOD_ORDINAL, true, 'O', " 63 ", " 12 Mem : 24"},
        ChoiceCase{"reduced by its mnemonic", METHOD_REDUCED, true, 'R', " 16 ", " 12 Mem : 4"},
        ChoiceCase{"great by Ctrl+1", METHOD_GREAT, false, '1', " 936 ", " 12 Mem : 600"},
        ChoiceCase{"standard by Ctrl+2", METHOD_STANDARD, false, '2', " 376 ", " 12 Mem : 40"},
        ChoiceCase{"ordinal by Ctrl+3", METHOD_ORDINAL, false, '3', " 63 ", " 12 Mem : 24"},
        ChoiceCase{"reduced by Ctrl+4", METHOD_REDUCED, false, '4', " 16 ", " 12 Mem : 4"}),
    TestNameOf<ChoiceCase>);

// The sums the menu shows after its four ways of counting, read off its
// pixels, for the word as it stands.
void ExpectMenuSums(const ProgramRun& p, const std::vector<std::string>& sums)
{
    const std::optional<RECT> menu = OpenMenu(p);
    // An ASSERT in a void function only returns from that function; the test itself goes on.
    ASSERT_TRUE(menu.has_value()) << "no menu opened";
    const std::vector<MenuRow> rows = MenuRows(p, *menu);
    // Separators are excluded, so there must be exactly kMethodRows rows plus one row per sum.
    ASSERT_EQ(rows.size(), kMethodRows + sums.size());
    for (std::size_t i = 0; i < sums.size(); i++)
        EXPECT_TRUE(RowShows(p, *menu, rows[kMethodRows + i], sums[i]))
            << "method " << i << " does not show " << sums[i];
}

TEST(CountingMenu, ShowsTheWordsSumUnderEachMethod)
{
    ProgramRun run;
    run.Run({
        [](ProgramRun& p) { RightClickBackground(p); },
        [](ProgramRun& p)
        {
            // With no word typed, every method shows 0.
            ExpectMenuSums(p, {"0", "0", "0", "0"});
            p.Type(VK_ESCAPE);
        },
        [](ProgramRun& p)
        {
            Spell(p, kShalom);
            RightClickBackground(p);
        },
        [](ProgramRun& p)
        {
            ExpectMenuSums(p, {"936", "376", "63", "16"});
            const std::optional<RECT> menu = OpenMenu(p);
            ASSERT_TRUE(menu.has_value());
            const std::vector<MenuRow> rows = MenuRows(p, *menu);
            // "36" appears inside "936" and must be rejected by the blank-column test.
            EXPECT_FALSE(RowShows(p, *menu, rows[kMethodRows], "36")) << "a part of a sum";
            p.Type(VK_ESCAPE);
        },
        [](ProgramRun& p) { p.ClickExit(); },
    });
}

TEST(CountingMenu, ChoosingBeforeTheFirstKeyLeavesTheFieldsBlank)
{
    ProgramRun run;
    run.Run({
        [](ProgramRun& p) { Chord(p, VK_CONTROL, '2'); },
        [](ProgramRun& p)
        {
            EXPECT_EQ(p.FieldText(IDC_RESULT), "");
            EXPECT_EQ(p.FieldText(IDC_HOVER_TEXT), "");
            Spell(p, kShalom);
        },
        [](ProgramRun& p)
        {
            EXPECT_EQ(p.FieldText(IDC_RESULT), " 376 ");
            p.ClickExit();
        },
    });
}

TEST(CountingMethod, IsKeptOverARestart)
{
    ProgramRun run;
    run.Run({
        [](ProgramRun& p) { Chord(p, VK_CONTROL, '3'); },
        [](ProgramRun& p) { p.ClickExit(); },
    });
    // The same ProgramRun runs twice, and its hive carries the first run's stored choice into the
    // second.
    run.Run({
        [](ProgramRun& p)
        {
            Spell(p, kShalom);
            p.MoveOverKey(kFinalMem);
        },
        [](ProgramRun& p)
        {
            EXPECT_EQ(p.FieldText(IDC_RESULT), " 63 ");
            EXPECT_EQ(p.FieldText(IDC_HOVER_TEXT), " 12 Mem : 24");
            RightClickBackground(p);
        },
        [](ProgramRun& p)
        {
            EXPECT_EQ(CheckedMethod(p), METHOD_ORDINAL);
            p.Type(VK_ESCAPE);
        },
        [](ProgramRun& p) { p.ClickExit(); },
    });
}

// A stored choice the program cannot use: counted great, and there until the
// user chooses.
struct BadStoredCase
{
    // valueLine is the right-hand side of a hive value line; type and data are what must remain
    // stored after the run.
    const char* name;
    const char* valueLine;
    DWORD type;
    std::string data;
};

std::ostream& operator<<(std::ostream& out, const BadStoredCase& c)
{
    return out << c.name;
}

class BadStoredMethod : public ::testing::TestWithParam<BadStoredCase>
{
};

TEST_P(BadStoredMethod, CountsGreatAndIsLeftAsItIs)
{
    const BadStoredCase& c = GetParam();
    ProgramRun run;
    // The hive is written before Run, so the program starts with the unusable value.
    run.hive->write(
        HiveWithSetting(ThisApplicationName(), std::string("\"Method\"=") + c.valueLine));
    run.Run({
        [](ProgramRun& p)
        {
            Spell(p, kShalom);
            RightClickBackground(p);
        },
        [](ProgramRun& p)
        {
            EXPECT_EQ(p.FieldText(IDC_RESULT), " 936 ");
            EXPECT_EQ(CheckedMethod(p), METHOD_GREAT);
            p.Type(VK_ESCAPE);
        },
        [](ProgramRun& p) { p.ClickExit(); },
    });
    // After exit, the value keeps its original type and bytes, so the program neither rewrote nor
    // removed it.
    const StoredSetting stored = ReadSetting(ThisApplicationName(), "Method");
    EXPECT_EQ(stored.type, std::optional<DWORD>(c.type));
    EXPECT_EQ(stored.data, c.data);
}

// The cases cover an out-of-range DWORD, an all-ones DWORD, a string value and a binary value.
INSTANTIATE_TEST_SUITE_P(
    Values, BadStoredMethod,
    ::testing::Values(
        BadStoredCase{"five", "dword:00000005", REG_DWORD, std::string{5, 0, 0, 0}},
        BadStoredCase{"minus one", "dword:ffffffff", REG_DWORD, std::string(4, '\xff')},
        BadStoredCase{"a string", "\"1\"", REG_SZ, std::string{'1', 0}},
        BadStoredCase{"a binary value", "hex:01,00,00,00", REG_BINARY, std::string{1, 0, 0, 0}}),
    TestNameOf<BadStoredCase>);

} // namespace
