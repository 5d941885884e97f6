// Menus from templates: LoadMenu from a module's RT_MENU resource and
// LoadMenuIndirect from memory, what the loaded items say of themselves, the
// popups going with their menu, the documented failures, and a loaded popup
// tracked: chosen from, grayed items refused, shortcuts in a column.
#include "frame_fixture.h"

#include "../kernel/res_builder.h"
#include "../kernel/resource_module.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace orva::test;
using ::testing::ElementsAre;

namespace
{

// The menu's ordinal, which can also be named by the string "#130".
constexpr WORD kContextMenu = 130;

// A context menu as the resource compiler writes it:
//   POPUP "" { MENUITEM "&Copy sum\tCtrl+C", 32771
//              MENUITEM "Copy &word\tCtrl+Shift+C", 32772, GRAYED
//              MENUITEM SEPARATOR
//              MENUITEM "&Paste word\tShift+Ins", 32773, CHECKED
//              POPUP "&More" { MENUITEM "&Deep", 41 } }
std::vector<BYTE> context_menu()
{
    test::Bytes b;
    // The header: two zero words.
    b.u16(0).u16(0);
    // A popup entry has flags and text but no command. MF_END marks it as the last top-level item,
    // and its own items follow at once.
    b.u16(MF_POPUP | MF_END).text(u"");
    b.u16(0).u16(32771).text(u"&Copy sum\tCtrl+C");
    b.u16(MF_GRAYED).u16(32772).text(u"Copy &word\tCtrl+Shift+C");
    // A separator is written as flags 0, command 0 and empty text.
    b.u16(0).u16(0).text(u"");
    b.u16(MF_CHECKED).u16(32773).text(u"&Paste word\tShift+Ins");
    // MF_END makes &More the last item of the context popup; its own items follow directly.
    b.u16(MF_POPUP | MF_END).text(u"&More");
    // This MF_END closes &More. Because &More and the outer popup were each the last item at their
    // level, it also ends the template.
    b.u16(MF_END).u16(41).text(u"&Deep");
    return b;
}

// Wraps a template in a resource file as type 4 (RT_MENU) under the given name, kContextMenu by
// default.
std::vector<BYTE> module_with(const std::vector<BYTE>& menu, const test::Id& name = kContextMenu)
{
    test::Bytes file = test::res_file_start();
    test::add_resource(file, WORD{4}, name, menu);
    return file;
}

std::string StringOf(HMENU menu, int position)
{
    char text[64];
    const int n =
        GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    // A negative count is clamped to zero.
    return std::string(text, static_cast<std::size_t>(n > 0 ? n : 0));
}

// "text=id" per item, "-" for separators, "text>" for submenus, with
// " (grayed)" and " (checked)".
std::vector<std::string> Describe(HMENU menu)
{
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
    {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        std::string d = (state & MF_SEPARATOR) != 0 ? "-"
                        : (state & MF_POPUP) != 0
                            ? StringOf(menu, i) + ">"
                            : StringOf(menu, i) + "=" + std::to_string(GetMenuItemID(menu, i));
        if ((state & MF_GRAYED) != 0)
            d += " (grayed)";
        if ((state & MF_CHECKED) != 0)
            d += " (checked)";
        items.push_back(d);
    }
    return items;
}

TEST(MenuLoading, LoadMenuMakesTheMenuBarAndItsPopups)
{
    test::ResourceModule module(module_with(context_menu()));
    HMENU menu = LoadMenuA(module, MAKEINTRESOURCE(kContextMenu));
    ASSERT_NE(menu, nullptr);
    // The bar holds a single popup item with empty text, so it reads as ">".
    EXPECT_THAT(Describe(menu), ElementsAre(">"));
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_THAT(Describe(popup),
                ElementsAre("&Copy sum\tCtrl+C=32771", "Copy &word\tCtrl+Shift+C=32772 (grayed)",
                            "-", "&Paste word\tShift+Ins=32773 (checked)", "&More>"));
    // Position 4 of the popup is &More.
    EXPECT_THAT(Describe(GetSubMenu(popup, 4)), ElementsAre("&Deep=41"));
    // The call on the bar reaches command 32772 one level down and returns its previous state,
    // grayed.
    EXPECT_EQ(EnableMenuItem(menu, 32772, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED)
        << "items are found by command through the popups";
    EXPECT_TRUE(DestroyMenu(menu));
}

TEST(MenuLoading, NamesAreOrdinalsNumberStringsOrNamesInAnyCase)
{
    test::Bytes file = test::res_file_start();
    test::add_resource(file, WORD{4}, kContextMenu, context_menu());
    // The same template again, this time named WORDS.
    test::add_resource(file, WORD{4}, std::u16string(u"WORDS"), context_menu());
    test::ResourceModule module(file);
    // An ordinal, its "#130" string form, and the name in two cases that both differ from WORDS
    // all find a menu.
    for (LPCSTR name : std::vector<LPCSTR>{MAKEINTRESOURCE(kContextMenu), "#130", "words", "Words"})
    {
        HMENU menu = LoadMenuA(module, name);
        EXPECT_NE(menu, nullptr) << (IS_INTRESOURCE(name) ? "ordinal" : name);
        DestroyMenu(menu);
    }
}

TEST(MenuLoading, DestroyMenuTakesThePopupsWithIt)
{
    test::ResourceModule module(module_with(context_menu()));
    HMENU menu = LoadMenuA(module, MAKEINTRESOURCE(kContextMenu));
    HMENU popup = GetSubMenu(menu, 0);
    HMENU deep = GetSubMenu(popup, 4);
    ASSERT_TRUE(IsMenu(popup) && IsMenu(deep));
    // A single DestroyMenu on the bar frees all three menus.
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(menu));
    EXPECT_FALSE(IsMenu(popup));
    EXPECT_FALSE(IsMenu(deep));
    SetLastError(0);
    EXPECT_FALSE(DestroyMenu(popup)) << "a stale handle";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
}

TEST(MenuLoading, LoadMenuIndirectReadsATemplateInMemory)
{
    const std::vector<BYTE> bytes = context_menu();
    HMENU menu = LoadMenuIndirectA(bytes.data());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 0)), 5);
    DestroyMenu(menu);
}

struct Failure
{
    const char* name;
    std::vector<BYTE> res;
    LPCSTR menu;
    DWORD error;
};

TEST(MenuLoading, FailuresSetTheDocumentedError)
{
    const std::vector<BYTE> good = context_menu();
    test::Bytes noMenus = test::res_file_start();
    // A module holding only a string table (type 6), so it has no menu type at all.
    test::add_resource(noMenus, WORD{6}, WORD{1}, test::string_block({u"text"}));
    // A module without the name, a module without the type, a template missing its last 3 bytes,
    // the patched template and an empty resource. The last three each fail with
    // ERROR_INVALID_DATA.
    const std::vector<Failure> cases = {
        {"no such menu", module_with(good), MAKEINTRESOURCE(131), ERROR_RESOURCE_NAME_NOT_FOUND},
        {"no menus at all", noMenus, MAKEINTRESOURCE(kContextMenu), ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"a template cut short", module_with({good.begin(), good.end() - 3}),
         MAKEINTRESOURCE(kContextMenu), ERROR_INVALID_DATA},
        {"an extended template", module_with(test::patched(good, 0, 1, 2)),
         MAKEINTRESOURCE(kContextMenu), ERROR_INVALID_DATA},
        {"an empty resource", module_with({}), MAKEINTRESOURCE(kContextMenu), ERROR_INVALID_DATA},
    };
    for (const Failure& c : cases)
    {
        test::ResourceModule module(c.res);
        // Cleared before each load, so the error checked is the one this load set.
        SetLastError(0);
        EXPECT_EQ(LoadMenuA(module, c.menu), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    SetLastError(0);
    EXPECT_EQ(LoadMenuIndirectA(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The popup of the loaded context menu, tracked for a window.
class LoadedPopup : public FrameTest
{
protected:
    // module, menu and popup are declared in this order, so the module exists before LoadMenuA
    // reads it, and menu exists before GetSubMenu.
    LoadedPopup()
        : module(module_with(context_menu())),
          menu(LoadMenuA(module, MAKEINTRESOURCE(kContextMenu))), popup(GetSubMenu(menu, 0))
    {
        owner = CreateTopLevel(100, 100, 200, 100);
        RunUntilIdle();
        log.Clear();
    }
    ~LoadedPopup() override
    {
        // Destroying the bar also destroys popup.
        DestroyMenu(menu);
        DestroyWindow(owner);
    }

    UINT Track()
    {
        // TPM_RETURNCMD makes the return the chosen command, or 0 when nothing is chosen. The call
        // runs the menu until it closes, so input has to be queued on the host beforehand.
        return static_cast<UINT>(TrackPopupMenu(popup, kFlags, kX, kY, 0, owner, nullptr));
    }
    // The middle of the label of item `index` (string items 17 pixels high,
    // the separator 9).
    static orva::host::Point Item(int index)
    {
        // Example: Item(3) is at y = 200 + 3 + 17 + 17 + 9 + 8 = 254 and x = 340, because position
        // 2 is the separator.
        int y = kY + kPopupFrame;
        for (int i = 0; i < index; ++i)
            y += i == 2 ? 9 : 17;
        return {kX + 40, y + 8};
    }

    static constexpr UINT kFlags = TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD;
    static constexpr int kX = 300, kY = 200, kPopupFrame = 3;
    test::ResourceModule module;
    HMENU menu;
    HMENU popup;
    HWND owner = nullptr;
};

struct Choice
{
    const char* name;
    std::vector<std::uint16_t> keys;
    UINT expected;
};

TEST_F(LoadedPopup, KeysChooseItsItemsButNotTheGrayedOne)
{
    // Arrows can reach the grayed item, but Return on it chooses nothing, so Escape closes the
    // menu and Track gives 0. Down skips the separator. End selects &More, Right opens it, and
    // Return chooses &Deep.
    const std::vector<Choice> cases = {
        {"down and enter", {VK_DOWN, VK_RETURN}, 32771},
        {"past the grayed item and the separator", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 32773},
        {"enter on the grayed item", {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0},
        {"the grayed item's mnemonic", {'W', VK_ESCAPE}, 0},
        {"a mnemonic", {'P'}, 32773},
        {"into the submenu", {VK_END, VK_RIGHT, VK_RETURN}, 41},
    };
    for (const Choice& c : cases)
    {
        // Keys are queued first; Track's loop then consumes them.
        for (std::uint16_t k : c.keys)
            host.Key(k);
        EXPECT_EQ(Track(), c.expected) << c.name;
        // Lets whatever the closed menu left behind run before the next case.
        RunUntilIdle();
    }
}

TEST_F(LoadedPopup, ClicksOnTheGrayedItemAndTheSeparatorChooseNothing)
{
    for (int index : {1, 2})
    {
        // Right-clicks on the grayed item and on the separator leave the menu open; the left click
        // outside then closes it with nothing chosen.
        host.Click(Item(index), orva::host::MouseButton::Right);
        host.Click({kX - 50, kY - 50}); // outside: the menu closes
        EXPECT_EQ(Track(), 0u) << index;
        RunUntilIdle();
    }
    host.Click(Item(3), orva::host::MouseButton::Right);
    EXPECT_EQ(Track(), 32773u) << "TPM_RIGHTBUTTON: a right click chooses";
}

// The columns from `left` to `right` of a band of rows of the screen that
// hold something darker than the menu's face, as runs [first, last].
std::vector<std::pair<int, int>> InkedRuns(const orva::host::Screenshot& shot, int top, int bottom,
                                           int left, int right)
{
    auto inked = [&](int x)
    {
        for (int y = top; y <= bottom; ++y)
        {
            const std::uint32_t p = shot.at(x, y);
            // A pixel counts as ink when its three channel bytes sum below 3 * 0x60, meaning they
            // average below 0x60.
            if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 0x60)
                return true;
        }
        return false;
    };
    std::vector<std::pair<int, int>> runs;
    for (int x = left; x < right; ++x)
    {
        if (!inked(x))
            continue;
        // An inked column right after the last run extends that run; any gap starts a new run.
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

TEST_F(LoadedPopup, ShortcutsStandInAColumnOfTheirOwnAfterTheLongestLabel)
{
    orva::host::Screenshot shot;
    RECT popupRect{};
    // Track blocks in the menu loop, so this handler grabs the screen and the popup's rectangle on
    // the first idle and sends Escape. Later calls find the shot already taken.
    host.SetIdleHandler(
        [&]
        {
            if (!shot.pixels.empty())
                return false;
            shot = Screen();
            GetWindowRect(WindowFromPoint({kX + 5, kY + 5}), &popupRect);
            host.Key(VK_ESCAPE);
            return true;
        });
    EXPECT_EQ(Track(), 0u);
    host.SetIdleHandler(nullptr);
    ASSERT_FALSE(shot.pixels.empty());
    // TPM_LEFTALIGN places the popup's left edge at kX.
    ASSERT_EQ(popupRect.left, kX);

    // Inside the frame of each black-lettered item, the widest gap between
    // inked columns is the one before the shortcut. The two shortcuts differ
    // in width, so only a column of their own starts them at one place.
    std::vector<int> labelEnds, shortcutStarts;
    // Items 0 and 3 are the black-lettered ones with shortcuts; item 1 is grayed.
    for (int index : {0, 3})
    {
        // A band reaching 6 pixels each side of the label's middle row, inside the popup's frame.
        const auto runs = InkedRuns(shot, Item(index).y - 6, Item(index).y + 6,
                                    popupRect.left + kPopupFrame, popupRect.right - kPopupFrame);
        ASSERT_GT(runs.size(), 1u) << index;
        // Starts from the gap before runs[1] and keeps whichever gap is widest.
        std::size_t gap = 1;
        for (std::size_t i = 1; i < runs.size(); ++i)
            if (runs[i].first - runs[i - 1].second > runs[gap].first - runs[gap - 1].second)
                gap = i;
        labelEnds.push_back(runs[gap - 1].second);
        shortcutStarts.push_back(runs[gap].first);
    }
    EXPECT_EQ(shortcutStarts[0], shortcutStarts[1]) << "one column for both shortcuts";
    EXPECT_GT(shortcutStarts[0], labelEnds[1]) << "right of the longer label";
    EXPECT_GT(shortcutStarts[1], labelEnds[0]);
    // The bound is two frame widths plus 17 pixels in from the popup's right edge.
    EXPECT_LT(shortcutStarts[0], popupRect.right - 2 * kPopupFrame - 17)
        << "left of the submenu arrows' column";
}

} // namespace
