// TrackPopupMenu driven by keys and clicks: what it returns or posts, how the
// selection moves, submenus, and the cases where it must refuse or give up.
#include "frame_fixture.h"

using namespace orva::test;

namespace
{

// Each test gets an owner window and a popup with Alpha (10), a separator, grayed Beta (11), Bravo
// (12) and Sub, whose submenu holds Deep (41). Sub is therefore item 4, and the indices used by
// Item count the separator.
class MenuPopup : public FrameTest
{
protected:
    MenuPopup()
    {
        owner = CreateTopLevel(100, 100, 200, 100);
        // Lets the owner's creation messages run now, so the log.Clear below leaves only what the
        // tests' own tracking produces.
        RunUntilIdle();
        menu = CreatePopupMenu();
        sub = CreatePopupMenu();
        // The ampersand marks the mnemonic letter. A belongs only to Alpha, while B is shared by
        // Beta and Bravo, and the key cases rely on this.
        AppendMenuA(sub, MF_STRING, 41, "&Deep");
        AppendMenuA(menu, MF_STRING, 10, "&Alpha");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING | MF_GRAYED, 11, "&Beta");
        AppendMenuA(menu, MF_STRING, 12, "&Bravo");
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&Sub");
        log.Clear();
    }
    ~MenuPopup() override
    {
        DestroyMenu(menu);
        DestroyWindow(owner);
    }

    // Input is queued on the host before this call, and the menu loop inside TrackPopupMenu
    // consumes it. With TPM_RETURNCMD the result is the chosen id, or 0 when nothing was chosen.
    UINT Track(UINT flags = TPM_RETURNCMD)
    {
        return static_cast<UINT>(TrackPopupMenu(menu, flags, 300, 300, 0, owner, nullptr));
    }
    // The middle of item `index` of the menu opened at (300, 300).
    static orva::host::Point Item(int index)
    {
        // String rows are 17 pixels and the separator 9, starting 3 below the menu's top. For
        // index 2 (Beta), y is 303 + 17 + 9 = 329, and the middle is 337.
        const int heights[] = {17, 9, 17, 17, 17};
        int y = 303;
        for (int i = 0; i < index; ++i)
            y += heights[i];
        // Item(4), Sub, gives (330, 371): 303 + 17 + 9 + 17 + 17 + 8.
        return {330, y + 8};
    }

    HWND owner = nullptr;
    HMENU menu = nullptr;
    HMENU sub = nullptr;
};

struct KeyCase
{
    const char* name;
    std::vector<std::uint16_t> keys;
    UINT expected;
};

TEST_F(MenuPopup, KeysChooseReturnOrCancel)
{
    // Down selects Alpha, and a second Down skips the separator onto grayed Beta, where Enter does
    // nothing and only Escape ends the menu. Up with nothing selected wraps to Sub, the last item,
    // and Right opens its submenu on Deep. A unique A chooses at once, while the shared B moves to
    // Beta and then to Bravo. Escape in the submenu closes only it, so Home and Enter still choose
    // Alpha.
    const std::vector<KeyCase> cases = {
        {"enter on a grayed item chooses nothing", {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0},
        {"down and enter", {VK_DOWN, VK_RETURN}, 10},
        {"down past the separator", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 12},
        {"up wraps to the submenu, right opens it", {VK_UP, VK_RIGHT, VK_RETURN}, 41},
        {"left closes the submenu again", {VK_END, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}, 12},
        {"a unique mnemonic chooses at once", {'A'}, 10},
        {"a shared mnemonic moves between its items", {'B', 'B', VK_RETURN}, 12},
        {"escape cancels", {VK_DOWN, VK_ESCAPE}, 0},
        {"escape in a submenu goes back one level",
         {VK_END, VK_RIGHT, VK_ESCAPE, VK_HOME, VK_RETURN},
         10},
    };
    // All cases share the fixture's menu. PendingEvents must be 0 after each case, so that no
    // leftover key leaks into the next case's menu.
    for (const KeyCase& c : cases)
    {
        for (std::uint16_t k : c.keys)
            host.Key(k);
        EXPECT_EQ(Track(), c.expected) << c.name;
        RunUntilIdle();
        EXPECT_EQ(host.PendingEvents(), 0u) << c.name;
    }
    // Every case passes TPM_RETURNCMD, so none of them may have posted a WM_COMMAND.
    EXPECT_TRUE(log.Of(WM_COMMAND).empty()) << "TPM_RETURNCMD posts nothing";
}

TEST_F(MenuPopup, WithoutReturnCmdTheChoiceIsPostedAfterwards)
{
    host.Key(VK_DOWN);
    host.Key(VK_RETURN);
    // Without TPM_RETURNCMD, success is only a nonzero result. The id 10 arrives later as a posted
    // WM_COMMAND with lParam 0.
    EXPECT_EQ(Track(0), 1u);
    EXPECT_TRUE(log.Of(WM_COMMAND).empty()) << "not before TrackPopupMenu returns";
    RunUntilIdle();
    const auto commands = log.Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 10u);
    EXPECT_EQ(commands[0].lParam, 0);
    const auto enter = log.Of(WM_ENTERMENULOOP);
    ASSERT_EQ(enter.size(), 1u);
    // A wParam of TRUE in WM_ENTERMENULOOP tells the owner that the loop belongs to
    // TrackPopupMenu.
    EXPECT_EQ(enter[0].wParam, static_cast<WPARAM>(TRUE)) << "a shortcut menu";
}

TEST_F(MenuPopup, NoNotifySendsNothingToTheOwner)
{
    host.Key(VK_DOWN);
    host.Key(VK_RETURN);
    // TPM_NONOTIFY keeps WM_INITMENUPOPUP and WM_MENUSELECT away from the owner, while the
    // returned id stays the same.
    EXPECT_EQ(Track(TPM_RETURNCMD | TPM_NONOTIFY), 10u);
    EXPECT_TRUE(log.Of(WM_INITMENUPOPUP).empty());
    EXPECT_TRUE(log.Of(WM_MENUSELECT).empty());
}

TEST_F(MenuPopup, MouseHoverOpensTheSubmenuAndAClickChooses)
{
    // Hovering over Sub at (330, 371) opens the submenu, and the click 70 pixels to the right
    // lands on Deep, its first item.
    host.MoveMouse(Item(4));
    host.Click({Item(4).x + 70, Item(4).y}); // the submenu opens to the right
    const UINT chosen = Track();
    EXPECT_EQ(chosen, 41u);
    // One WM_INITMENUPOPUP is for the main popup and a second for the submenu, whose lParam low
    // word is 4, Sub's index.
    EXPECT_EQ(log.Of(WM_INITMENUPOPUP).size(), 2u);
    EXPECT_EQ(LOWORD(log.Of(WM_INITMENUPOPUP).at(1).lParam), 4) << "the item opening it";
}

TEST_F(MenuPopup, ClicksOnGrayedItemsAndSeparatorsChooseNothing)
{
    // Clicks on grayed Beta and on the separator keep the menu open. Only the click at (600, 600),
    // off the menu, ends it, with 0.
    host.Click(Item(2));
    host.Click(Item(1));
    host.Click({600, 600});
    EXPECT_EQ(Track(), 0u);
}

TEST_F(MenuPopup, RefusesBadHandlesAndASecondMenu)
{
    SetLastError(0);
    EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x1234), 0, 0, 0, 0, owner, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, reinterpret_cast<HWND>(0x1234), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    // Starts TRUE so that a FALSE afterwards proves the nested call ran and was refused.
    BOOL nested = TRUE;
    DWORD error = 0;
    log.Handle(owner,
               [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
               {
                   if (m == WM_INITMENUPOPUP)
                   {
                       // Runs while the outer menu is being set up, so a second TrackPopupMenu on
                       // the same thread must fail with ERROR_POPUP_ALREADY_ACTIVE.
                       nested = TrackPopupMenu(sub, 0, 0, 0, 0, owner, nullptr);
                       error = GetLastError();
                   }
                   return std::nullopt;
               });
    // Escape ends the outer menu so that Track returns.
    host.Key(VK_ESCAPE);
    Track();
    EXPECT_FALSE(nested);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_POPUP_ALREADY_ACTIVE));
}

TEST_F(MenuPopup, EndsWhenTheOwnerGoesAwayOrTheQueueQuits)
{
    // Posted before tracking starts, WM_APP is dispatched from inside the menu loop, where the
    // handler's EndMenu ends the menu with 0.
    PostMessageA(owner, WM_APP, 0, 0);
    log.Handle(owner,
               [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
               {
                   if (m == WM_APP)
                       EndMenu();
                   return std::nullopt;
               });
    EXPECT_EQ(Track(), 0u);

    // A WM_QUIT met by the menu loop ends tracking and is posted again, keeping exit code 3 for
    // the program's own loop.
    PostQuitMessage(3);
    EXPECT_EQ(Track(), 0u);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "posted again";
    EXPECT_EQ(msg.wParam, 3u);

    log.Handle(owner,
               [](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
               {
                   if (m == WM_APP)
                       DestroyWindow(hwnd);
                   return std::nullopt;
               });
    // Destroying the owner from inside the loop also ends tracking, and the menu must not keep the
    // mouse capture afterwards.
    PostMessageA(owner, WM_APP, 0, 0);
    EXPECT_EQ(Track(), 0u);
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_EQ(GetCapture(), nullptr);
}

class Icons : public FrameTest
{
};

TEST_F(Icons, LoadIconIsSharedAndStandardSized)
{
    HICON a = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(128));
    ASSERT_NE(a, nullptr);
    // Loading resource 128 twice returns the same handle, sized by SM_CXICON and SM_CYICON.
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(128)), a);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(a, &info));
    BITMAP bm{};
    GetObjectA(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(bm.bmHeight, GetSystemMetrics(SM_CYICON));
    // GetIconInfo hands out color and mask bitmaps, which the caller deletes; the shared icon
    // itself is never destroyed here.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
}

TEST_F(Icons, LoadImageSizesAndOwnership)
{
    HINSTANCE self = GetModuleHandleA(nullptr);
    // An explicit 16 by 16 load without LR_SHARED gives a private icon, which the caller frees
    // with DestroyIcon.
    HICON small = static_cast<HICON>(LoadImageA(self, MAKEINTRESOURCE(128), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(small, nullptr);
    ICONINFO info{};
    GetIconInfo(small, &info);
    BITMAP bm{};
    GetObjectA(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 16);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_TRUE(DestroyIcon(small)) << "not shared: the caller destroys it";
    // LR_SHARED with LR_DEFAULTSIZE yields the very handle that LoadIconA returns.
    EXPECT_EQ(LoadImageA(self, MAKEINTRESOURCE(128), IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE),
              LoadIconA(self, MAKEINTRESOURCE(128)));
    SetLastError(0);
    // Failing cases: missing resource 999 sets a last error, x.ico through LR_LOADFROMFILE yields
    // null, and type 7 is none of the IMAGE_ kinds.
    EXPECT_EQ(LoadIconA(self, MAKEINTRESOURCE(999)), nullptr);
    EXPECT_NE(GetLastError(), 0u);
    EXPECT_EQ(LoadImageA(self, "x.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImageA(self, MAKEINTRESOURCE(128), 7, 0, 0, 0), nullptr);
}

TEST_F(Icons, IconMessagesAndTheCaptionsChoice)
{
    HWND w = CreateFramed();
    HICON icon = ProgramIcon();
    // A framed window starts with the program icon as its small icon and no big one. WM_SETICON
    // returns the previous icon, so clearing the small one hands it back.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(w, WM_GETICON, ICON_SMALL, 0)), icon);
    EXPECT_EQ(SendMessageA(w, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(w, WM_SETICON, ICON_SMALL, 0)), icon);
    RunUntilIdle();
    // Without an icon the caption has no icon square and the title moves left.
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(Icon().x, Icon().y)), HTCAPTION);
    // With only a big icon set, the caption uses it, so the icon square and its HTSYSMENU hit
    // return.
    SendMessageA(w, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(Icon().x, Icon().y)), HTSYSMENU)
        << "the big icon, scaled, when there is no small one";
    DestroyWindow(w);
}

} // namespace
