// The menu calls: building menus, the states and answers items report, the
// system menu for a window's styles, and what stale or foreign handles get.
#include "frame_fixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace orva::test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{

// The count GetMenuStringA returns sets the string's length, so a lookup that copies nothing gives
// an empty string.
std::string StringOf(HMENU menu, UINT item, UINT flags = MF_BYPOSITION)
{
    char text[64];
    const int n = GetMenuStringA(menu, item, text, sizeof text, flags);
    return std::string(text, static_cast<std::size_t>(n));
}

// "text=id" per item, "-" for separators, "text>" for submenus; grayed items
// end in "(grayed)".
std::vector<std::string> Describe(HMENU menu)
{
    std::vector<std::string> items;
    // For a bad handle the count is -1, so the loop does not run and the list is empty.
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i)
    {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        std::string d;
        // Separator is tested first, then popup, so an item's kind picks its form; the grayed
        // suffix can follow any kind.
        if ((state & MF_SEPARATOR) != 0)
            d = "-";
        else if ((state & MF_POPUP) != 0)
            d = StringOf(menu, static_cast<UINT>(i)) + ">";
        else
            d = StringOf(menu, static_cast<UINT>(i)) + "=" + std::to_string(GetMenuItemID(menu, i));
        if ((state & MF_GRAYED) != 0)
            d += " (grayed)";
        items.push_back(d);
    }
    return items;
}

TEST(MenuApi, AppendBuildsItemsInOrder)
{
    // sub gets its one item before it is appended, which is why the state's high byte below reads
    // 1.
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(sub, MF_STRING, 21, "&Inner"));
    EXPECT_TRUE(AppendMenuA(menu, MF_STRING, 10, "&Open\tCtrl+O"));
    EXPECT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenuA(menu, MF_STRING | MF_GRAYED, 11, "&Save"));
    EXPECT_TRUE(AppendMenuA(menu, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More"));
    EXPECT_TRUE(AppendMenuA(menu, MF_STRING | MF_CHECKED, 12, "&Colour"));
    EXPECT_THAT(Describe(menu),
                ElementsAre("&Open\tCtrl+O=10", "-", "&Save=11 (grayed)", "&More>", "&Colour=12"));
    EXPECT_EQ(GetSubMenu(menu, 3), sub);
    EXPECT_EQ(GetSubMenu(menu, 0), nullptr);
    // GetMenuItemID gives -1 both for a popup item and for a position past the end.
    EXPECT_EQ(GetMenuItemID(menu, 3), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(menu, 9), static_cast<UINT>(-1));
    // A submenu reports its item count in the high byte.
    EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION), (1u << 8) | MF_POPUP);
    EXPECT_EQ(GetMenuState(menu, 12, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    // By command, submenus are searched too.
    EXPECT_EQ(StringOf(menu, 21, MF_BYCOMMAND), "&Inner");
    // sub is never destroyed on its own; it must go with menu.
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(sub)) << "submenus go with their menu";
}

TEST(MenuApi, EnableAndCheckReturnThePreviousState)
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 10, "A");
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 11, "B");
    struct Case
    {
        UINT item;
        UINT flags;
        BOOL expected;
    };
    // The cases run in order on one menu, and each expects the state the previous case left. Item
    // 10 is grayed, then enabled again. Position 1 (item 11, grayed) is then disabled, then
    // enabled, which reports the MF_DISABLED just set. A missing command or position gives -1.
    const Case cases[] = {
        {10, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED},  {10, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED},
        {1, MF_BYPOSITION | MF_DISABLED, MF_GRAYED}, {11, MF_BYCOMMAND | MF_ENABLED, MF_DISABLED},
        {99, MF_BYCOMMAND | MF_GRAYED, -1},          {5, MF_BYPOSITION | MF_GRAYED, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnableMenuItem(menu, c.item, c.flags), c.expected)
            << "item " << c.item << " flags " << c.flags;
    // After the last enable, item 11 reports no state bits at all.
    EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(CheckMenuItem(menu, 10, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    // Position 0 is item 10, just checked by command, so the call reports MF_CHECKED.
    EXPECT_EQ(CheckMenuItem(menu, 0, MF_BYPOSITION | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 77, MF_BYCOMMAND), static_cast<DWORD>(-1));
    DestroyMenu(menu);
}

// Which items of a menu are checked, "x" or "." by position.
std::string Checks(HMENU menu)
{
    std::string checks;
    // GetMenuItemCount is called on every pass; for a bad handle it returns -1 and the string
    // stays empty.
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        checks +=
            (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0 ? 'x' : '.';
    return checks;
}

struct RadioCase
{
    const char* name;
    UINT first, last, check, flags;
    BOOL expected;
    const char* checks; // afterwards, from "x...x" (items 1 and 5 checked before)
};

// Traced for the first case: items 2 to 4 (positions 1 to 3) are cleared and 3 at position 2 is
// checked, while 1 and 5 outside the group keep their checks, giving "x.x.x..". Over the
// separator, commands 4 to 6 cover positions 3 to 6, so 5 loses its check and 6 gains one. Every
// failing case leaves "x...x.." untouched.
TEST(MenuApi, CheckMenuRadioItemChecksOneOfItsGroup)
{
    // Items 1 ... 5 by command at positions 0 ... 4, a separator at 5, 6 at 6.
    const RadioCase cases[] = {
        {"by command, the middle one", 2, 4, 3, MF_BYCOMMAND, TRUE, "x.x.x.."},
        {"by command, the group's ends", 1, 5, 5, MF_BYCOMMAND, TRUE, "....x.."},
        {"by position", 0, 2, 1, MF_BYPOSITION, TRUE, ".x..x.."},
        {"a group over a separator", 4, 6, 6, MF_BYCOMMAND, TRUE, "x.....x"},
        {"an item outside the group", 2, 4, 5, MF_BYCOMMAND, FALSE, "x...x.."},
        {"ends the wrong way round", 4, 2, 3, MF_BYCOMMAND, FALSE, "x...x.."},
        {"no such item", 2, 4, 77, MF_BYCOMMAND, FALSE, "x...x.."},
        {"a position past the end", 0, 9, 1, MF_BYPOSITION, FALSE, "x...x.."},
    };
    for (const RadioCase& c : cases)
    {
        // Each case builds a fresh menu, so no case inherits another's checks.
        HMENU menu = CreatePopupMenu();
        for (UINT id = 1; id <= 5; ++id)
            AppendMenuA(menu, MF_STRING | (id == 1 || id == 5 ? MF_CHECKED : 0), id, "item");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, 6, "six");
        EXPECT_EQ(CheckMenuRadioItem(menu, c.first, c.last, c.check, c.flags), c.expected)
            << c.name;
        EXPECT_EQ(Checks(menu), c.checks) << c.name;
        DestroyMenu(menu);
    }
}

TEST(MenuApi, CheckMenuRadioItemKeepsToTheMenuThatHoldsTheGroup)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "one");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "sub");
    AppendMenuA(sub, MF_STRING, 2, "two");
    AppendMenuA(sub, MF_STRING, 3, "three");
    // Commands 1 and 3 sit in different menus, so the group has no single holder and the call
    // fails. Commands 2 and 3 both sit in sub and are reached by command from menu.
    EXPECT_FALSE(CheckMenuRadioItem(menu, 1, 3, 2, MF_BYCOMMAND)) << "ends in two menus";
    EXPECT_TRUE(CheckMenuRadioItem(menu, 2, 3, 3, MF_BYCOMMAND)) << "a group of a submenu";
    EXPECT_EQ(Checks(sub), ".x");
    EXPECT_EQ(Checks(menu), "..");
    // A made-up handle makes the call fail.
    EXPECT_FALSE(CheckMenuRadioItem(reinterpret_cast<HMENU>(0x7777), 1, 2, 1, MF_BYCOMMAND));
    DestroyMenu(menu);
}

TEST(MenuApi, InsertModifyRemoveAndDelete)
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "one");
    AppendMenuA(menu, MF_STRING, 3, "three");
    // By command, the new item goes before the item with command 3; by position, 0 prepends and -1
    // appends; an unknown command makes the insert fail.
    EXPECT_TRUE(InsertMenuA(menu, 3, MF_BYCOMMAND | MF_STRING, 2, "two"));
    EXPECT_TRUE(InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, 0, "zero"));
    EXPECT_TRUE(InsertMenuA(menu, static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, 4, "four"));
    EXPECT_FALSE(InsertMenuA(menu, 42, MF_BYCOMMAND | MF_STRING, 5, "nowhere"));
    EXPECT_THAT(Describe(menu), ElementsAre("zero=0", "one=1", "two=2", "three=3", "four=4"));
    HMENU sub = CreatePopupMenu();
    // Item 2 becomes a popup holding sub, in the same place.
    EXPECT_TRUE(
        ModifyMenuA(menu, 2, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "sub"));
    // Position 0 is "zero" at this point.
    EXPECT_TRUE(RemoveMenu(menu, 0, MF_BYPOSITION));
    EXPECT_TRUE(DeleteMenu(menu, 3, MF_BYCOMMAND));
    // Command 3 is gone after the first delete, so the second finds nothing.
    EXPECT_FALSE(DeleteMenu(menu, 3, MF_BYCOMMAND));
    EXPECT_THAT(Describe(menu), ElementsAre("one=1", "sub>", "four=4"));
    // Position 1 now holds the sub popup. RemoveMenu detaches it, so it still has to be destroyed
    // on its own.
    EXPECT_TRUE(RemoveMenu(menu, 1, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(sub)) << "RemoveMenu keeps the submenu";
    DestroyMenu(sub);
    DestroyMenu(menu);
}

TEST(MenuApi, GetMenuStringCopiesWhatFits)
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "&About ORVA NUMERIKA...");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    char small[6] = "xxxxx";
    // A 6-byte buffer takes 5 characters and the terminator; the return is the count copied.
    EXPECT_EQ(GetMenuStringA(menu, 1, small, sizeof small, MF_BYCOMMAND), 5);
    EXPECT_STREQ(small, "&Abou");
    // With no buffer, the return is the full text length: 23 characters.
    EXPECT_EQ(GetMenuStringA(menu, 1, nullptr, 0, MF_BYCOMMAND), 23);
    // By position, 1 is the separator, which has no text, so the call returns 0 and the buffer is
    // emptied.
    EXPECT_EQ(GetMenuStringA(menu, 1, small, sizeof small, MF_BYPOSITION), 0);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(GetMenuStringA(menu, 9, small, sizeof small, MF_BYPOSITION), 0);
    DestroyMenu(menu);
}

TEST(MenuApi, StaleAndForeignHandlesFail)
{
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(DestroyMenu(menu));
    // The error is cleared first, so the check sees only what AppendMenuA set.
    SetLastError(0);
    EXPECT_FALSE(AppendMenuA(menu, MF_STRING, 1, "x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_EQ(EnableMenuItem(menu, 1, MF_GRAYED), -1);
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(-1));
    EXPECT_EQ(GetSubMenu(menu, 0), nullptr);
    // Null, an arbitrary number and a window handle are all rejected as menus.
    for (HMENU foreign : {static_cast<HMENU>(nullptr), reinterpret_cast<HMENU>(0x12345),
                          reinterpret_cast<HMENU>(GetDesktopWindow())})
        EXPECT_FALSE(IsMenu(foreign));
    // A new menu in the freed slot is not reached through the old handle.
    HMENU again = CreatePopupMenu();
    // Even once a new menu exists, the old handle keeps failing.
    EXPECT_NE(again, menu);
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    DestroyMenu(again);
}

TEST(MenuApi, AMenuCannotHoldItself)
{
    HMENU outer = CreatePopupMenu();
    HMENU inner = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "inner"));
    // Rejected: a menu as its own popup, outer inside inner inside outer, and a value that is no
    // menu; only the first append stands.
    EXPECT_FALSE(AppendMenuA(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(outer), "self"));
    EXPECT_FALSE(AppendMenuA(inner, MF_POPUP, reinterpret_cast<UINT_PTR>(outer), "loop"));
    EXPECT_FALSE(AppendMenuA(outer, MF_POPUP, 0x12345, "no menu"));
    EXPECT_EQ(GetMenuItemCount(outer), 1);
    // Destroys inner together with outer.
    DestroyMenu(outer);
}

class SystemMenu : public FrameTest
{
};

struct SystemMenuCase
{
    const char* name;
    DWORD style;
    std::vector<std::string> items;
};

TEST_F(SystemMenu, StandardItemsForTheWindowsStyles)
{
    // With the dialog style, Size and Maximize are grayed; with the overlapped window, both are
    // enabled; with neither box, only Move, a separator and Close remain. Restore is grayed where
    // the window is neither minimized nor maximized.
    const std::vector<SystemMenuCase> cases = {
        {"calculator dialog",
         kDialogStyle,
         {"&Restore=61728 (grayed)", "&Move=61456", "&Size=61440 (grayed)", "Mi&nimize=61472",
          "Ma&ximize=61488 (grayed)", "-", "&Close\tAlt+F4=61536"}},
        {"overlapped window",
         WS_OVERLAPPEDWINDOW | WS_VISIBLE,
         {"&Restore=61728 (grayed)", "&Move=61456", "&Size=61440", "Mi&nimize=61472",
          "Ma&ximize=61488", "-", "&Close\tAlt+F4=61536"}},
        {"dialog without boxes",
         WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
         {"&Move=61456", "-", "&Close\tAlt+F4=61536"}},
    };
    for (const SystemMenuCase& c : cases)
    {
        HWND w = CreateFramed(c.style);
        HMENU menu = GetSystemMenu(w, FALSE);
        ASSERT_NE(menu, nullptr) << c.name;
        EXPECT_THAT(Describe(menu), ElementsAreArray(c.items)) << c.name;
        // In every case the default item is the Close command.
        EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), static_cast<UINT>(SC_CLOSE)) << c.name;
        EXPECT_EQ(GetSystemMenu(w, FALSE), menu) << "one menu per window";
        DestroyWindow(w);
    }
}

TEST_F(SystemMenu, MinimizedWindowCanBeRestoredButNotMinimized)
{
    HWND w = CreateFramed();
    ShowWindow(w, SW_MINIMIZE);
    RunUntilIdle();
    // The menu is fetched after the minimize has run, and its states follow the minimized window.
    HMENU menu = GetSystemMenu(w, FALSE);
    EXPECT_THAT(Describe(menu), ElementsAre("&Restore=61728", "&Move=61456", "&Size=61440 (grayed)",
                                            "Mi&nimize=61472 (grayed)", "Ma&ximize=61488 (grayed)",
                                            "-", "&Close\tAlt+F4=61536"));
    DestroyWindow(w);
}

TEST_F(SystemMenu, AppendedItemsStayUntilReverted)
{
    HWND w = CreateFramed();
    HMENU menu = GetSystemMenu(w, FALSE);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, 0x0010, "&About ORVA NUMERIKA...");
    // Two appended items plus the seven standard ones; the same handle comes back, so the
    // additions show.
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(w, FALSE)), 9);
    // Reverting returns null and drops the modified menu; the next call builds a fresh seven-item
    // menu.
    EXPECT_EQ(GetSystemMenu(w, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(menu)) << "the copy is dropped";
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(w, FALSE)), 7);
    DestroyWindow(w);
}

TEST_F(SystemMenu, NoneWithoutTheStyleOrTheWindow)
{
    HWND w = CreateFramed(WS_POPUP | WS_VISIBLE | WS_CAPTION);
    // Without WS_SYSMENU there is no system menu, even with a caption.
    EXPECT_EQ(GetSystemMenu(w, FALSE), nullptr);
    DestroyWindow(w);
    SetLastError(0);
    // For a destroyed window the call sets ERROR_INVALID_WINDOW_HANDLE; the error was cleared
    // first so the check sees that.
    EXPECT_EQ(GetSystemMenu(w, FALSE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(SystemMenu, GoesWithItsWindow)
{
    HWND w = CreateFramed();
    HMENU menu = GetSystemMenu(w, FALSE);
    DestroyWindow(w);
    EXPECT_FALSE(IsMenu(menu));
}

} // namespace
