// The classic frame as a person sees it: the calculator's frame active and
// inactive and with its system menu open, compared with golden images; and
// painting frames and menus leaves no GDI object behind.
#include "frame_fixture.h"

#include "gdi_leak_check.h"
#include "golden_image.h"

using namespace orva::test;

namespace
{

class FramePaint : public FrameTest
{
};

TEST_F(FramePaint, ActiveFrame)
{
    HWND w = CreateFramed();
    RunUntilIdle();
    // The frame paints differently when active, so the check on activation comes before the image
    // compare.
    ASSERT_EQ(GetActiveWindow(), w);
    EXPECT_TRUE(MatchesGolden(ScreenArea(kLeft, kTop, kWidth, kHeight),
                              "tests/win32/user/golden/frame_active.png"));
    DestroyWindow(w);
}

TEST_F(FramePaint, InactiveFrame)
{
    HWND w = CreateFramed();
    // Created last, this window takes activation from the framed one.
    HWND other = CreateTopLevel(600, 400, 50, 50);
    RunUntilIdle();
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_TRUE(MatchesGolden(ScreenArea(kLeft, kTop, kWidth, kHeight),
                              "tests/win32/user/golden/frame_inactive.png"));
    // Re-activating must repaint the frame back to the very image the active test uses.
    SetActiveWindow(w);
    RunUntilIdle();
    EXPECT_TRUE(MatchesGolden(ScreenArea(kLeft, kTop, kWidth, kHeight),
                              "tests/win32/user/golden/frame_active.png"));
    DestroyWindow(other);
    DestroyWindow(w);
}

TEST_F(FramePaint, SystemMenuOpen)
{
    HWND w = CreateFramed();
    HMENU menu = GetSystemMenu(w, FALSE);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    // The separator and the extra item are added to the window's own copy of the system menu
    // before it opens, so both appear in the image.
    AppendMenuA(menu, MF_STRING, 0x0010, "&About ORVA NUMERIKA...");
    RunUntilIdle();
    Image shot;
    bool shown = false;
    // The menu loop waits for input once it has painted: look, then close it.
    host.SetIdleHandler(
        [&]
        {
            // The handler runs once: later idle calls return false once the shot is taken.
            if (shown)
                return false;
            shown = true;
            // The capture is 210 rows tall, taller than the window, so the menu dropping below the
            // caption is in it.
            shot = ScreenArea(kLeft, kTop, kWidth, 210);
            host.Key(VK_ESCAPE);
            return true;
        });
    // Alt+Space opens the system menu; the queued Down then moves the highlight before the loop
    // idles.
    host.KeyDown(VK_MENU);
    host.Key(VK_SPACE);
    host.KeyUp(VK_MENU);
    host.Key(VK_DOWN); // Move
    RunUntilIdle();
    // Cleared before the locals it captures by reference go out of scope.
    host.SetIdleHandler(nullptr);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(MatchesGolden(shot, "tests/win32/user/golden/frame_system_menu.png"));
    DestroyWindow(w);
}

TEST_F(FramePaint, PopupWithCheckedGrayedAndSubmenuItems)
{
    HWND w = CreateFramed();
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 31, "&Black");
    AppendMenuA(menu, MF_STRING | MF_CHECKED, 30, "&Colour");
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 32, "&Grayed\tCtrl+G");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&Strips");
    RunUntilIdle();
    Image shot;
    host.SetIdleHandler(
        [&]
        {
            // An empty image marks that no shot was taken yet, so this also acts as a run-once
            // guard.
            if (!shot.pixels.empty())
                return false;
            shot = ScreenArea(200, 150, 160, 90);
            host.Key(VK_ESCAPE);
            return true;
        });
    // The keys are queued before TrackPopupMenu blocks, so its menu loop reads them first.
    host.Key(VK_DOWN);
    host.Key(VK_DOWN); // the grayed item, highlighted
    // With TPM_RETURNCMD the call returns the chosen command; Escape chooses none, so 0 is
    // expected.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 200, 150, 0, w, nullptr), 0);
    host.SetIdleHandler(nullptr);
    EXPECT_TRUE(MatchesGolden(shot, "tests/win32/user/golden/popup_items.png"));
    // Destroying the top menu also destroys the attached submenu.
    DestroyMenu(menu);
    DestroyWindow(w);
}

TEST_F(FramePaint, RepaintingFramesAndMenusLeavesNoGdiObject)
{
    // A sizing frame with a client edge, so more frame parts are drawn than in the calculator
    // frame.
    HWND w = CreateFramed(WS_OVERLAPPEDWINDOW | WS_VISIBLE, WS_EX_CLIENTEDGE);
    RunUntilIdle();
    {
        const GdiLeakCheck leaks; // the window's own surface is counted from here on
        // Three rounds alternate WM_NCACTIVATE between 0 and 1 and change the title each time,
        // making the frame redraw in both states with new text.
        for (int i = 0; i < 3; ++i)
        {
            RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
            SendMessageA(w, WM_NCACTIVATE, i % 2, 0);
            SetWindowTextA(w, i % 2 ? "one" : "two");
            RunUntilIdle();
        }
        // Opening the system menu, moving two items down and closing it draws menus inside the
        // checked span too.
        host.KeyDown(VK_MENU);
        host.Key(VK_SPACE);
        host.KeyUp(VK_MENU);
        host.Key(VK_DOWN);
        host.Key(VK_DOWN);
        host.Key(VK_ESCAPE);
        RunUntilIdle();
        // Checked inside the block, before the checker is destroyed and before the window is
        // destroyed, whose teardown is outside the counted span.
        EXPECT_TRUE(leaks.Clean());
    }
    DestroyWindow(w);
}

} // namespace
