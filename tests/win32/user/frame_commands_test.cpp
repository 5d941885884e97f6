// The frame driven through real input: the system menu from the icon,
// Alt+Space and a right click on the caption, choosing and cancelling; the
// caption buttons; moving by the caption; minimizing and restoring.
#include "frame_fixture.h"

#include <gmock/gmock.h>

using namespace orva::test;
using ::testing::ElementsAre;

namespace
{

// Pixel heights of menu rows, which MenuItem adds up to find where to click.
constexpr int kItem = 17;     // a string item of a popup menu
constexpr int kSeparator = 9; // a separator

class FrameCommands : public FrameTest
{
protected:
    // Ignores hit-testing, cursor, mouse-move, paint and capture noise, so the traces list only
    // the messages these tests check.
    FrameCommands()
    {
        for (UINT m : {WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_NCPAINT,
                       WM_ERASEBKGND, WM_PAINT, WM_CAPTURECHANGED})
            log.Ignore(m);
    }

    // Adds a separator and an About item to the window's own system menu. It then settles the
    // window and clears the log, so every trace starts with the test's own input.
    HWND CreateCalculatorFrame()
    {
        HWND w = CreateFramed();
        HMENU menu = GetSystemMenu(w, FALSE);
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        // Its ID is given to WM_SYSCOMMAND as wParam when About is chosen, which is what the tests
        // compare against 0x0010.
        AppendMenuA(menu, MF_STRING, 0x0010, "&About ORVA NUMERIKA...");
        log.Name(w, "frame");
        RunUntilIdle();
        log.Clear();
        return w;
    }

    // Where the system menu opens from the icon or the keyboard, and the
    // middle of item `index` of it (the calculator's: seven standard items
    // with one separator, then a separator and About).
    static POINT MenuOrigin() { return {kLeft + kFrame, kTop + kFrame + kCaption - 1}; }
    // Starts 3 pixels below the menu's origin and adds kItem for each earlier row, or kSeparator
    // at indexes 5 and 7, then moves to the row's middle, 30 pixels in. For index 8 that is 3 +
    // 6·17 + 2·9 + 8 = 131 below the origin.
    static POINT MenuItem(int index)
    {
        int y = MenuOrigin().y + 3;
        for (int i = 0; i < index; ++i)
            y += (i == 5 || i == 7) ? kSeparator : kItem;
        return {MenuOrigin().x + 30, y + kItem / 2};
    }

    // The WM_SYSCOMMANDs logged so far, in order.
    std::vector<LoggedMessage> SysCommands() const { return log.Of(WM_SYSCOMMAND); }
};

TEST_F(FrameCommands, IconOpensTheSystemMenuAndAClickChoosesAbout)
{
    HWND w = CreateCalculatorFrame();
    // The first click opens the menu from the icon, and the second chooses row 8, About.
    host.Click(ToHost(Icon()));
    host.Click(ToHost(MenuItem(8)));
    RunUntilIdle();
    EXPECT_THAT(log.Trace(),
                ElementsAre("frame:WM_NCLBUTTONDOWN", "frame:WM_SYSCOMMAND",
                            "frame:WM_ENTERMENULOOP", "frame:WM_INITMENU", "frame:WM_INITMENUPOPUP",
                            "frame:WM_MENUSELECT", "frame:WM_MENUSELECT", "frame:WM_EXITMENULOOP",
                            "frame:WM_SYSCOMMAND"));
    const auto commands = SysCommands();
    ASSERT_EQ(commands.size(), 2u);
    // The opening command combines SC_MOUSEMENU with the hit-test code of the icon.
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(SC_MOUSEMENU | HTSYSMENU));
    EXPECT_EQ(commands[1].wParam, 0x0010u);
    // A command chosen with the mouse carries the click point in lParam.
    EXPECT_EQ(GET_X_LPARAM(commands[1].lParam), MenuItem(8).x);
    EXPECT_EQ(GET_Y_LPARAM(commands[1].lParam), MenuItem(8).y);
    const auto popup = log.Of(WM_INITMENUPOPUP).at(0);
    EXPECT_EQ(reinterpret_cast<HMENU>(popup.wParam), GetSystemMenu(w, FALSE));
    EXPECT_EQ(HIWORD(popup.lParam), TRUE) << "the window menu";
    const auto select = log.Of(WM_MENUSELECT);
    EXPECT_EQ(LOWORD(select[0].wParam), 0x0010);
    EXPECT_EQ(HIWORD(select[0].wParam), MF_HILITE | MF_SYSMENU | MF_MOUSESELECT);
    // A WM_MENUSELECT with flags 0xFFFF and a null menu marks the menu closing.
    EXPECT_EQ(HIWORD(select[1].wParam), 0xFFFF) << "the menu closing";
    EXPECT_EQ(select[1].lParam, 0);
    DestroyWindow(w);
}

TEST_F(FrameCommands, AltSpaceOpensTheSystemMenuWithTheFirstItemSelected)
{
    HWND w = CreateCalculatorFrame();
    ASSERT_EQ(GetFocus(), w);
    // Swallows WM_CLOSE, so the window survives and the trace runs on to the key-up.
    log.Handle(w,
               [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
               { return m == WM_CLOSE ? std::optional<LRESULT>(0) : std::nullopt; });
    host.KeyDown(VK_MENU);
    host.Key(VK_SPACE);
    host.KeyUp(VK_MENU);
    // Chooses Close by its letter, as the SC_CLOSE check below shows.
    host.Key('C');
    RunUntilIdle();
    EXPECT_THAT(log.Trace(),
                ElementsAre("frame:WM_SYSKEYDOWN", "frame:WM_SYSKEYDOWN", "frame:WM_SYSCHAR",
                            "frame:WM_SYSCOMMAND", "frame:WM_ENTERMENULOOP", "frame:WM_INITMENU",
                            "frame:WM_INITMENUPOPUP", "frame:WM_MENUSELECT", "frame:WM_MENUSELECT",
                            "frame:WM_MENUSELECT", "frame:WM_EXITMENULOOP", "frame:WM_SYSCOMMAND",
                            "frame:WM_CLOSE", "frame:WM_KEYUP"));
    const auto commands = SysCommands();
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(SC_KEYMENU));
    // lParam is the character that opened the menu.
    EXPECT_EQ(commands[0].lParam, ' ');
    EXPECT_EQ(commands[1].wParam, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_EQ(commands[1].lParam, 0) << "chosen with the keyboard";
    const auto select = log.Of(WM_MENUSELECT);
    // The first row, Restore, is highlighted on opening while it is greyed.
    EXPECT_EQ(LOWORD(select[0].wParam), SC_RESTORE);
    EXPECT_EQ(HIWORD(select[0].wParam), MF_HILITE | MF_SYSMENU | MF_GRAYED);
    EXPECT_EQ(LOWORD(select[1].wParam), SC_CLOSE);
    DestroyWindow(w);
}

TEST_F(FrameCommands, KeyboardChoosesTheAppendedAboutItem)
{
    HWND w = CreateCalculatorFrame();
    host.KeyDown(VK_MENU);
    host.Key(VK_SPACE);
    host.KeyUp(VK_MENU);
    host.Key(VK_UP); // from Restore round to the last item
    host.Key(VK_RETURN);
    RunUntilIdle();
    const auto commands = SysCommands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].wParam, 0x0010u);
    // Choosing About only sends the command, so the window stays.
    EXPECT_TRUE(IsWindow(w));
    DestroyWindow(w);
}

TEST_F(FrameCommands, RightClickOnTheCaptionOpensTheMenuAndEscapeClosesIt)
{
    HWND w = CreateCalculatorFrame();
    // On the caption, the right button's release brings WM_CONTEXTMENU, and the system menu opens
    // from it.
    host.Click(ToHost(Caption()), orva::host::MouseButton::Right);
    host.Key(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_THAT(log.Trace(),
                ElementsAre("frame:WM_NCRBUTTONDOWN", "frame:WM_NCRBUTTONUP",
                            "frame:WM_CONTEXTMENU", "frame:WM_ENTERMENULOOP", "frame:WM_INITMENU",
                            "frame:WM_INITMENUPOPUP", "frame:WM_MENUSELECT",
                            "frame:WM_EXITMENULOOP", "frame:WM_KEYUP"));
    EXPECT_TRUE(SysCommands().empty());
    // Nothing of the menu is left on the screen.
    EXPECT_EQ(Screen().at(Caption().x + 20, Caption().y + 40), 0xC0C0C0u);
    DestroyWindow(w);
}

TEST_F(FrameCommands, RightClickMenuOpensAtThePointerAndTakesAClick)
{
    HWND w = CreateCalculatorFrame();
    const POINT at = Caption();
    host.Click(ToHost(at), orva::host::MouseButton::Right);
    // Minimize is the fourth item of the menu opened at the pointer.
    host.Click({at.x + 30, at.y + 3 + 3 * kItem + kItem / 2});
    RunUntilIdle();
    const auto commands = SysCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(SC_MINIMIZE));
    EXPECT_TRUE(IsIconic(w));
    DestroyWindow(w);
}

TEST_F(FrameCommands, AClickOutsideTheMenuCancelsIt)
{
    HWND w = CreateCalculatorFrame();
    host.Click(ToHost(Icon()));
    // A click far from both the menu and the window cancels the menu without becoming a command.
    host.Click({600, 500});
    // Once the menu is gone, the next click reaches the client area as an ordinary WM_LBUTTONDOWN.
    host.Click(ToHost(ClientPoint()));
    RunUntilIdle();
    EXPECT_EQ(SysCommands().size(), 1u) << "only the one that opened the menu";
    EXPECT_EQ(log.Of(WM_EXITMENULOOP).size(), 1u);
    EXPECT_EQ(log.Of(WM_LBUTTONDOWN).size(), 1u) << "the later click reaches the window";
    DestroyWindow(w);
}

TEST_F(FrameCommands, DoubleClickOnTheIconCloses)
{
    HWND w = CreateCalculatorFrame();
    // The first click opens the menu and the second, on the icon again, sends SC_CLOSE. With no
    // WM_CLOSE handler the window is destroyed, so this test does not destroy it.
    host.DoubleClick(ToHost(Icon()));
    RunUntilIdle();
    const auto commands = SysCommands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].wParam, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_EQ(log.Of(WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(FrameCommands, CloseBoxSendsScCloseAndThenWmClose)
{
    HWND w = CreateCalculatorFrame();
    // Returning 0 for WM_CLOSE keeps the window alive to the end of the trace.
    log.Handle(w,
               [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
               { return m == WM_CLOSE ? std::optional<LRESULT>(0) : std::nullopt; });
    host.Click(ToHost(CloseBox()));
    RunUntilIdle();
    EXPECT_THAT(log.Trace(),
                ElementsAre("frame:WM_NCLBUTTONDOWN", "frame:WM_SYSCOMMAND", "frame:WM_CLOSE"));
    EXPECT_EQ(log.Of(WM_NCLBUTTONDOWN).at(0).wParam, static_cast<WPARAM>(HTCLOSE));
    EXPECT_EQ(SysCommands().at(0).wParam, static_cast<WPARAM>(SC_CLOSE));
    DestroyWindow(w);
}

TEST_F(FrameCommands, ReleasingAwayFromTheCloseBoxDoesNothing)
{
    HWND w = CreateCalculatorFrame();
    // A press on the close box, released elsewhere, must send no command and must release the
    // mouse capture.
    host.Press(ToHost(CloseBox()));
    host.MoveMouse(ToHost(Caption()));
    host.Release(ToHost(Caption()));
    RunUntilIdle();
    EXPECT_TRUE(SysCommands().empty());
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(w);
}

TEST_F(FrameCommands, MinimizeBoxMinimizesAndTheHostRestores)
{
    HWND w = CreateCalculatorFrame();
    // Paint messages are logged again here, so their absence while minimized can be checked.
    log.Unignore(WM_PAINT);
    host.Click(ToHost(MinimizeBox()));
    RunUntilIdle();
    EXPECT_TRUE(IsIconic(w));
    const auto commands = SysCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(SC_MINIMIZE));
    // The class has no icon, so the window is asked for the one to show.
    const auto trace = log.Trace();
    const auto query = std::find(trace.begin(), trace.end(), "frame:WM_QUERYDRAGICON");
    const auto size = std::find(trace.begin(), trace.end(), "frame:WM_SIZE");
    ASSERT_NE(query, trace.end());
    ASSERT_NE(size, trace.end());
    // The icon is asked for before the minimized WM_SIZE.
    EXPECT_LT(query, size);
    EXPECT_EQ(log.Of(WM_SIZE).at(0).wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
    EXPECT_TRUE(log.Of(WM_PAINT).empty()) << "a minimized window has no client area to paint";
    const auto surfaces = host.Surfaces();
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_TRUE(surfaces[0].minimized);

    log.Clear();
    // The host restores the surface from its own side, and the window receives this as SC_RESTORE.
    host.MinimizeFromOutside(surfaces[0].id, false);
    RunUntilIdle();
    EXPECT_FALSE(IsIconic(w));
    EXPECT_EQ(SysCommands().at(0).wParam, static_cast<WPARAM>(SC_RESTORE));
    EXPECT_EQ(log.Of(WM_SIZE).at(0).wParam, static_cast<WPARAM>(SIZE_RESTORED));
    EXPECT_FALSE(host.Surfaces()[0].minimized);
    RECT r;
    GetWindowRect(w, &r);
    // Restoring puts the window back at its old left edge and width.
    EXPECT_EQ(r.left, kLeft);
    EXPECT_EQ(r.right - r.left, kWidth);
    DestroyWindow(w);
}

TEST_F(FrameCommands, AWindowWithAClassIconIsNotAskedForOne)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingWindowProc;
    // A class icon means the frame has an icon to show without asking the window for one.
    wc.hIcon = ProgramIcon();
    wc.lpszClassName = "FrameWithIcon";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND w = CreateWindowExA(WS_EX_DLGMODALFRAME, "FrameWithIcon", "icon", kDialogStyle, kLeft,
                             kTop, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    RunUntilIdle();
    // Minimizes by sending the command straight to the window, without any input.
    SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    RunUntilIdle();
    EXPECT_TRUE(IsIconic(w));
    EXPECT_TRUE(log.Of(WM_QUERYDRAGICON).empty());
    DestroyWindow(w);
    // Unregisters the class so its name is free for the next test.
    UnregisterClassA("FrameWithIcon", nullptr);
}

TEST_F(FrameCommands, DraggingTheCaptionMovesTheWindow)
{
    HWND w = CreateCalculatorFrame();
    const POINT from = Caption();
    host.Press(ToHost(from));
    // Two moves bring two WM_MOVINGs, and only the end point, 30 right and 20 down, decides where
    // the window lands.
    host.MoveMouse({from.x + 10, from.y + 5});
    host.MoveMouse({from.x + 30, from.y + 20});
    host.Release({from.x + 30, from.y + 20});
    RunUntilIdle();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, kLeft + 30);
    EXPECT_EQ(r.top, kTop + 20);
    EXPECT_EQ(SysCommands().at(0).wParam, static_cast<WPARAM>(SC_MOVE | HTCAPTION));
    EXPECT_EQ(log.Of(WM_ENTERSIZEMOVE).size(), 1u);
    EXPECT_EQ(log.Of(WM_MOVING).size(), 2u);
    EXPECT_EQ(log.Of(WM_EXITSIZEMOVE).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
    // The host's surface moves together with the window.
    EXPECT_EQ(host.Surfaces().at(0).rect.left, kLeft + 30) << "the host moved the surface";
    DestroyWindow(w);
}

TEST_F(FrameCommands, EscapePutsADraggedWindowBack)
{
    HWND w = CreateCalculatorFrame();
    const POINT from = Caption();
    host.Press(ToHost(from));
    host.MoveMouse({from.x + 40, from.y + 40});
    // Escape during the drag puts the window back where it started, even though the button is
    // released afterwards.
    host.Key(VK_ESCAPE);
    host.Release({from.x + 40, from.y + 40});
    RunUntilIdle();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, kLeft);
    EXPECT_EQ(r.top, kTop);
    DestroyWindow(w);
}

// Asked to end from outside (a signal, on a desktop host) while the button
// is still held: the move ends as Escape ends it, and the window's close
// request is heard without waiting for the button.
TEST_F(FrameCommands, AnEndAskedForDuringADragPutsTheWindowBack)
{
    HWND w = CreateCalculatorFrame();
    log.Handle(w,
               [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT>
               { return message == WM_CLOSE ? std::optional<LRESULT>(0) : std::nullopt; });
    const POINT from = Caption();
    host.Press(ToHost(from));
    host.MoveMouse({from.x + 40, from.y + 30});
    // Once the drag has taken the press and the move, it waits for the
    // button: then the end is asked for.
    RECT during{};
    // Runs when the drag's loop has nothing queued and is waiting for the button. `during` is
    // filled on the first call, and because its right edge is then non-zero, every later call
    // returns false.
    host.SetIdleHandler(
        [&]
        {
            if (during.right != 0)
                return false;
            GetWindowRect(w, &during);
            host.RequestEnd();
            return true;
        });
    RunUntilIdle();
    host.SetIdleHandler(nullptr);
    // The rect taken mid-drag shows the window had followed the pointer 40 pixels before the end
    // was asked for.
    EXPECT_EQ(during.left, kLeft + 40) << "the window followed the pointer";
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, kLeft);
    EXPECT_EQ(r.top, kTop);
    EXPECT_EQ(host.Surfaces().at(0).rect.left, kLeft) << "the host's window went back too";
    // The close request arrives once, while the button is still held.
    EXPECT_EQ(log.Of(WM_CLOSE).size(), 1u);
    EXPECT_EQ(log.Of(WM_ENTERSIZEMOVE).size(), 1u);
    EXPECT_EQ(log.Of(WM_EXITSIZEMOVE).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);

    // Another press on the caption starts no move while the end is under way.
    host.Release({from.x + 40, from.y + 30});
    host.Press(ToHost(from));
    host.MoveMouse({from.x + 10, from.y + 10});
    RunUntilIdle();
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, kLeft);
    EXPECT_EQ(log.Of(WM_ENTERSIZEMOVE).size(), 1u);
    // Releases the last press and settles before the window is destroyed.
    host.Release({from.x + 10, from.y + 10});
    RunUntilIdle();
    DestroyWindow(w);
}

TEST_F(FrameCommands, CommandsSentWithoutAPressedButtonDoNotWait)
{
    HWND w = CreateCalculatorFrame();
    const POINT p = Caption();
    // Packs the screen point into 16-bit halves, the form WM_NC* messages carry.
    const LPARAM at = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    // Sent with no button held, these must return at once instead of waiting for a release, and
    // must leave no capture behind.
    SendMessageA(w, WM_NCLBUTTONDOWN, HTCAPTION, at);
    SendMessageA(w, WM_NCLBUTTONDOWN, HTCLOSE, at);
    SendMessageA(w, WM_SYSCOMMAND, SC_KEYMENU, 'x'); // no menu bar: a beep
    EXPECT_TRUE(IsWindow(w));
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(w);
}

} // namespace
