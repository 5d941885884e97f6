// What DefWindowProc answers for each message it handles, for a window whose
// procedure leaves everything to it, and what it does to the window on the
// way (text, icons, the client rectangle, colours, closing).
#include "test_names.h"
#include "user_test.h"

#include <gmock/gmock.h>

#include <string>

using namespace orva::test;

namespace
{

// Fixture with nothing added; it is the base for the parameterised suites and the plain tests.
class DefaultProcedure : public UserTest
{
};

// One message with its parameters and the exact LRESULT the default procedure must return.
struct Answer
{
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT expected;
};

void PrintTo(const Answer& c, std::ostream* out)
{
    *out << c.name;
}

class Answers : public DefaultProcedure, public ::testing::WithParamInterface<Answer>
{
};

TEST_P(Answers, EachMessageGetsItsDocumentedDefault)
{
    const Answer& a = GetParam();
    // A visible bordered popup, run to idle so creation and activation settle before the message
    // under test is sent.
    HWND w = CreateTopLevel(0, 0, 100, 60, WS_POPUP | WS_VISIBLE | WS_BORDER);
    RunUntilIdle();
    EXPECT_EQ(SendMessageA(w, a.message, a.wParam, a.lParam), a.expected);
    DestroyWindow(w);
}

// With an empty prefix the instances are named by TestNameOf alone. The TextLength case expects
// the length of the title CreateTopLevel gives. The SetCursor case expects FALSE because the class
// has no cursor. The erase case expects 1, for an erase done with the class brush.
INSTANTIATE_TEST_SUITE_P(
    , Answers,
    ::testing::Values(Answer{"TextLength", WM_GETTEXTLENGTH, 0, 0, 3},
                      Answer{"QueryOpen", WM_QUERYOPEN, 0, 0, TRUE},
                      Answer{"QueryEndSession", WM_QUERYENDSESSION, 0, 0, TRUE},
                      Answer{"QueryDragIcon", WM_QUERYDRAGICON, 0, 0, 0},
                      Answer{"MouseActivate", WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, 0),
                             MA_ACTIVATE},
                      Answer{"NcActivate", WM_NCACTIVATE, TRUE, 0, TRUE},
                      Answer{"SetCursorWithoutClassCursor", WM_SETCURSOR, 0,
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), FALSE},
                      Answer{"ContextMenu", WM_CONTEXTMENU, 0, MAKELPARAM(5, 5), 0},
                      Answer{"MouseWheel", WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0, 0},
                      Answer{"GetIconWithoutIcon", WM_GETICON, ICON_SMALL, 0, 0},
                      Answer{"Activate", WM_ACTIVATE, WA_ACTIVE, 0, 0},
                      Answer{"CancelMode", WM_CANCELMODE, 0, 0, 0},
                      Answer{"KeyUp", WM_KEYUP, 'A', 0, 0},
                      Answer{"SysCommandOfNoKind", WM_SYSCOMMAND, 0xF0F0, 0, 0},
                      Answer{"UserMessage", WM_USER + 5, 1, 2, 0},
                      Answer{"EraseWithTheClassBrush", WM_ERASEBKGND, 0, 0, 1}),
    orva::test::TestNameOf<Answer>);

TEST_F(DefaultProcedure, TextIsStoredCopiedAndCut)
{
    HWND w = CreateTopLevel(0, 0, 100, 60);
    EXPECT_EQ(SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("hello")), TRUE);
    char buffer[4] = "xyz";
    // A 4-byte buffer takes at most 3 characters plus the terminator, so "hello" comes back as
    // "hel" with a reply of 3.
    EXPECT_EQ(SendMessageA(w, WM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_STREQ(buffer, "hel");
    // A zero size copies nothing and answers 0; the stored text still has all 5 characters.
    EXPECT_EQ(SendMessageA(w, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(SendMessageA(w, WM_GETTEXTLENGTH, 0, 0), 5);
    // A null lParam clears the text, so its length drops to 0.
    EXPECT_EQ(SendMessageA(w, WM_SETTEXT, 0, 0), TRUE);
    EXPECT_EQ(SendMessageA(w, WM_GETTEXTLENGTH, 0, 0), 0);
    DestroyWindow(w);
}

TEST_F(DefaultProcedure, IconsAreKeptPerSizeAndTheOldOneReturned)
{
    HWND w = CreateTopLevel(0, 0, 100, 60);
    const auto big = reinterpret_cast<LPARAM>(LoadIconA(nullptr, IDI_APPLICATION));
    // WM_SETICON answers the previous icon of that size: nothing at first. Setting 0 afterwards
    // hands back the big icon and clears it, while the small slot is never touched.
    EXPECT_EQ(SendMessageA(w, WM_SETICON, ICON_BIG, big), 0);
    EXPECT_EQ(SendMessageA(w, WM_GETICON, ICON_BIG, 0), big);
    EXPECT_EQ(SendMessageA(w, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_EQ(SendMessageA(w, WM_SETICON, ICON_BIG, 0), big);
    EXPECT_EQ(SendMessageA(w, WM_GETICON, ICON_BIG, 0), 0);
    DestroyWindow(w);
}

TEST_F(DefaultProcedure, CalcSizeTakesTheFrameOffAndAMinimizedWindowHasNoClient)
{
    HWND w = CreateTopLevel(0, 0, 100, 60, WS_POPUP | WS_DLGFRAME);
    RECT r{10, 10, 110, 70};
    // With WS_DLGFRAME each side moves in by SM_CXDLGFRAME. With a frame of 3, for example,
    // 10..110 becomes 13..107.
    EXPECT_EQ(SendMessageA(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r)), 0);
    const int frame = GetSystemMetrics(SM_CXDLGFRAME);
    EXPECT_EQ(r.left, 10 + frame);
    EXPECT_EQ(r.right, 110 - frame);
    NCCALCSIZE_PARAMS params{};
    // A 2-pixel-wide rectangle is narrower than two frames. The result is clamped to zero width
    // instead of ending with right less than left.
    params.rgrc[0] = {0, 0, 2, 2};
    EXPECT_EQ(SendMessageA(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params)), 0);
    EXPECT_EQ(params.rgrc[0].right, params.rgrc[0].left) << "never inside out";
    // A null rectangle pointer still gets the answer 0.
    EXPECT_EQ(SendMessageA(w, WM_NCCALCSIZE, FALSE, 0), 0);
    ShowWindow(w, SW_SHOWMINNOACTIVE);
    RECT minimized{0, 0, 160, 24};
    // Once minimized the window has no client area, so any proposed rectangle comes back empty.
    SendMessageA(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&minimized));
    EXPECT_TRUE(IsRectEmpty(&minimized));
    DestroyWindow(w);
}

struct ColorCase
{
    const char* name;
    UINT message;
    int brush;      // the system colour whose brush comes back
    int background; // the system colour the DC's background is set to
};

void PrintTo(const ColorCase& c, std::ostream* out)
{
    *out << c.name;
}

class ControlColors : public DefaultProcedure, public ::testing::WithParamInterface<ColorCase>
{
};

TEST_P(ControlColors, TheBrushAndTheDcsColoursOfTheClassicScheme)
{
    const ColorCase& c = GetParam();
    HWND w = CreateTopLevel(0, 0, 100, 60);
    HDC dc = CreateCompatibleDC(nullptr);
    // The DC is primed with unlikely colours, so the test sees the default procedure overwrite
    // both. The text colour always becomes COLOR_WINDOWTEXT.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));
    EXPECT_EQ(SendMessageA(w, c.message, reinterpret_cast<WPARAM>(dc), 0),
              reinterpret_cast<LRESULT>(GetSysColorBrush(c.brush)));
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetBkColor(dc), GetSysColor(c.background));
    DeleteDC(dc);
    DestroyWindow(w);
}

// Only the scroll bar case differs between brush and background: it gets the COLOR_SCROLLBAR brush
// over a COLOR_3DFACE background.
INSTANTIATE_TEST_SUITE_P(
    , ControlColors,
    ::testing::Values(ColorCase{"MessageBox", WM_CTLCOLORMSGBOX, COLOR_3DFACE, COLOR_3DFACE},
                      ColorCase{"Edit", WM_CTLCOLOREDIT, COLOR_WINDOW, COLOR_WINDOW},
                      ColorCase{"ListBox", WM_CTLCOLORLISTBOX, COLOR_WINDOW, COLOR_WINDOW},
                      ColorCase{"Button", WM_CTLCOLORBTN, COLOR_3DFACE, COLOR_3DFACE},
                      ColorCase{"Dialog", WM_CTLCOLORDLG, COLOR_3DFACE, COLOR_3DFACE},
                      ColorCase{"ScrollBar", WM_CTLCOLORSCROLLBAR, COLOR_SCROLLBAR, COLOR_3DFACE},
                      ColorCase{"Static", WM_CTLCOLORSTATIC, COLOR_3DFACE, COLOR_3DFACE}),
    orva::test::TestNameOf<ColorCase>);

TEST_F(DefaultProcedure, CloseDestroysAndSystemCommandsMinimizeAndRestore)
{
    HWND w = CreateTopLevel(0, 0, 100, 60, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    RunUntilIdle();
    SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(w));
    SendMessageA(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(w));
    SendMessageA(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(w));
    SendMessageA(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(w));
    // The default reply to WM_CLOSE destroys the window, so the test ends without a DestroyWindow
    // call.
    EXPECT_EQ(SendMessageA(w, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(DefaultProcedure, AltF4PostsTheCloseCommandToTheTopLevelWindow)
{
    HWND top = CreateTopLevel(0, 0, 100, 60);
    HWND child = CreateChild(top, 1, 0, 0, 10, 10);
    // Bit 29 of lParam is the context code that marks Alt as held. SC_CLOSE is posted, not sent,
    // to the child's top-level window, so it is picked up from the queue.
    EXPECT_EQ(SendMessageA(child, WM_SYSKEYDOWN, VK_F4, 1 << 29), 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, top);
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(SC_CLOSE));
    // With bit 29 clear the key is plain F4, and nothing is posted.
    EXPECT_EQ(SendMessageA(child, WM_SYSKEYDOWN, VK_F4, 0), 0);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
        << "F4 without Alt";
    DestroyWindow(top);
}

TEST_F(DefaultProcedure, ActivationFocusesTheWindowAndCancelModeEndsItsCapture)
{
    HWND top = CreateTopLevel(0, 0, 100, 60);
    RunUntilIdle();
    // Clearing the focus first makes any focus that WM_ACTIVATE sets visible.
    SetFocus(nullptr);
    // A nonzero high word marks the window as minimized. In that state activation leaves the focus
    // alone; the next call is not minimized and focuses the window.
    SendMessageA(top, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, TRUE), 0);
    EXPECT_EQ(GetFocus(), nullptr) << "not while minimized";
    SendMessageA(top, WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, FALSE), 0);
    EXPECT_EQ(GetFocus(), top);
    SetCapture(top);
    // WM_CANCELMODE releases the capture the window holds.
    SendMessageA(top, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(top);
}

} // namespace
