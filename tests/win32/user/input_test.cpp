// Input through the whole path, from injected host events to the messages
// windows get: clicks, double clicks, capture, keys and focus.
#include "test_names.h"
#include "user_test.h"

#include <gmock/gmock.h>

using namespace orva::test;
using ::testing::ElementsAre;

namespace
{

class Input : public UserTest
{
protected:
    // Every test here starts with moves filtered out; the capture test turns them back on.
    Input()
    {
        // The pointer moving is not what these tables are about.
        log.Ignore(WM_MOUSEMOVE);
    }
};

TEST_F(Input, AClickOnAChildOfTheActiveWindow)
{
    HWND top = CreateTopLevel(100, 100, 200, 100);
    HWND child = CreateChild(top, 5, 20, 10, 50, 30);
    log.Name(top, "top");
    log.Name(child, "child");
    RunUntilIdle();
    ASSERT_EQ(GetActiveWindow(), top);
    log.Clear();
    // (125, 115) lies 5 pixels inside the child, whose client origin the expectations put at
    // screen (120, 110).
    host.Click({100 + 25, 100 + 15});
    RunUntilIdle();
    // Three rounds of hit test and cursor query appear, one per pointer event; only the second and
    // third bring a button message, and WM_PARENTNOTIFY reaches the parent before the child sees
    // its press.
    EXPECT_THAT(log.Trace(),
                ElementsAre("child:WM_NCHITTEST", "child:WM_SETCURSOR", "top:WM_SETCURSOR",
                            "child:WM_NCHITTEST", "child:WM_SETCURSOR", "top:WM_SETCURSOR",
                            "top:WM_PARENTNOTIFY", "child:WM_LBUTTONDOWN", "child:WM_NCHITTEST",
                            "child:WM_SETCURSOR", "top:WM_SETCURSOR", "child:WM_LBUTTONUP"));
    const auto down = log.Of(WM_LBUTTONDOWN).at(0);
    EXPECT_EQ(GET_X_LPARAM(down.lParam), 5); // client coordinates of the child
    EXPECT_EQ(GET_Y_LPARAM(down.lParam), 5);
    EXPECT_EQ(down.wParam, static_cast<WPARAM>(MK_LBUTTON));
    // On release no button is held any more, so the key state in wParam is 0.
    EXPECT_EQ(log.Of(WM_LBUTTONUP).at(0).wParam, 0u);
    const auto notify = log.Of(WM_PARENTNOTIFY).at(0);
    EXPECT_EQ(LOWORD(notify.wParam), WM_LBUTTONDOWN);
    // 25 = the child's x of 20 in the parent plus the press's 5 inside the child.
    EXPECT_EQ(GET_X_LPARAM(notify.lParam), 25); // the parent's client coordinates
    DestroyWindow(top);
}

TEST_F(Input, AClickActivatesAnInactiveWindowBeforeItsButtonMessage)
{
    HWND back = CreateTopLevel(0, 0, 100, 100);
    HWND front = CreateTopLevel(200, 0, 100, 100);
    log.Name(back, "back");
    log.Name(front, "front");
    RunUntilIdle();
    ASSERT_EQ(GetActiveWindow(), front);
    log.Clear();
    // Hit tests, cursor queries, repainting, placement and the release are filtered out, leaving
    // only activation, focus and the press in order.
    log.Ignore(WM_NCHITTEST);
    log.Ignore(WM_SETCURSOR);
    log.Ignore(WM_NCPAINT);
    log.Ignore(WM_WINDOWPOSCHANGING);
    log.Ignore(WM_WINDOWPOSCHANGED);
    log.Ignore(WM_LBUTTONUP);
    host.Press({50, 50});
    host.Release({50, 50});
    RunUntilIdle();
    EXPECT_THAT(log.Trace(),
                ElementsAre("back:WM_MOUSEACTIVATE", "front:WM_NCACTIVATE", "front:WM_ACTIVATE",
                            "back:WM_NCACTIVATE", "back:WM_ACTIVATE", "front:WM_KILLFOCUS",
                            "back:WM_SETFOCUS", "back:WM_LBUTTONDOWN"));
    // Entry 0 is the front window's deactivation; entry 1 is the back window's activation, which
    // must say it came by a click.
    EXPECT_EQ(LOWORD(log.Of(WM_ACTIVATE).at(1).wParam), WA_CLICKACTIVE);
    EXPECT_EQ(GetActiveWindow(), back);
    EXPECT_EQ(GetFocus(), back);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), back) << "activation brings it to the top";
    DestroyWindow(back);
    DestroyWindow(front);
}

TEST_F(Input, NonClientClicksCarryTheHitCodeAndScreenCoordinates)
{
    HWND top = CreateTopLevel(100, 100, 200, 100, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    log.Handle(top,
               [](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT>
               {
                   // The top 22 pixels, screen rows 100 to 121, act as caption; every other
                   // message falls through to the default handling.
                   if (m == WM_NCHITTEST && GET_Y_LPARAM(lp) < 100 + 22)
                       return HTCAPTION;
                   return std::nullopt;
               });
    RunUntilIdle();
    log.Clear();
    host.Click({150, 110});
    RunUntilIdle();
    const auto downs = log.Of(WM_NCLBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(HTCAPTION));
    // Non-client button messages keep screen coordinates, so the press reads (150, 110), not
    // client coordinates.
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 150);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 110);
    EXPECT_TRUE(log.Of(WM_LBUTTONDOWN).empty());
    DestroyWindow(top);
}

// One second-click case: the class style of the window, the clock advance between the clicks, the
// horizontal offset of the second click and the message its press should produce.
struct SecondClick
{
    const char* name;
    UINT classStyle;
    std::uint32_t delay;
    int dx;
    UINT expected;
};

// GoogleTest prints a parameter through this overload, so failures show the case's name.
void PrintTo(const SecondClick& c, std::ostream* out)
{
    *out << c.name;
}

class DoubleClicks : public Input, public ::testing::WithParamInterface<SecondClick>
{
};

TEST_P(DoubleClicks, SecondPressIsADoubleClickOnlyWithinTimeAndDistance)
{
    const SecondClick& c = GetParam();
    HWND top = CreateTopLevel(0, 0, 200, 100, WS_POPUP | WS_VISIBLE, RecorderClass(c.classStyle));
    RunUntilIdle();
    // Both clicks are at the same height; only time and the horizontal offset change.
    host.Click({50, 50});
    host.AdvanceClock(c.delay);
    host.Click({50 + c.dx, 50});
    RunUntilIdle();
    std::vector<UINT> presses;
    // Only press messages count; a double click replaces the second WM_LBUTTONDOWN rather than
    // adding to it.
    for (const auto& e : log.Entries())
        if (e.message == WM_LBUTTONDOWN || e.message == WM_LBUTTONDBLCLK)
            presses.push_back(e.message);
    EXPECT_THAT(MessageNames(presses), ElementsAre("WM_LBUTTONDOWN", MessageName(c.expected)));
    DestroyWindow(top);
}

INSTANTIATE_TEST_SUITE_P(
    , DoubleClicks,
    ::testing::Values(SecondClick{"Quick", CS_DBLCLKS, 100, 0, WM_LBUTTONDBLCLK},
                      SecondClick{"JustInTime", CS_DBLCLKS, 500, 2, WM_LBUTTONDBLCLK},
                      SecondClick{"TooLate", CS_DBLCLKS, 501, 0, WM_LBUTTONDOWN},
                      SecondClick{"TooFar", CS_DBLCLKS, 100, 3, WM_LBUTTONDOWN},
                      SecondClick{"ClassWithoutDoubleClicks", 0, 100, 0, WM_LBUTTONDOWN}),
    orva::test::TestNameOf<SecondClick>);

TEST_F(Input, AThirdQuickClickStartsOver)
{
    HWND top = CreateTopLevel(0, 0, 200, 100, WS_POPUP | WS_VISIBLE, RecorderClass(CS_DBLCLKS));
    RunUntilIdle();
    // After a double click the pair is used up, so a third quick click on the same spot is a plain
    // press again.
    host.DoubleClick({50, 50});
    host.Click({50, 50});
    RunUntilIdle();
    std::vector<UINT> presses;
    for (const auto& e : log.Entries())
        if (e.message == WM_LBUTTONDOWN || e.message == WM_LBUTTONDBLCLK)
            presses.push_back(e.message);
    EXPECT_THAT(MessageNames(presses),
                ElementsAre("WM_LBUTTONDOWN", "WM_LBUTTONDBLCLK", "WM_LBUTTONDOWN"));
    DestroyWindow(top);
}

// A press that reaches no window between two quick clicks on one spot still
// comes between them: the second click is no double click. (A person who
// clicked the caption icon, then the disabled calculator behind a box, and
// the icon again saw the calculator close.)
struct PressBetween
{
    const char* name;
    bool disabled;         // the other window is disabled
    LRESULT mouseActivate; // what the other window answers to WM_MOUSEACTIVATE
};

void PrintTo(const PressBetween& c, std::ostream* out)
{
    *out << c.name;
}

class PressesBetween : public Input, public ::testing::WithParamInterface<PressBetween>
{
};

TEST_P(PressesBetween, EndADoubleClickInTheMaking)
{
    const PressBetween& c = GetParam();
    // Created first, so the later window is the active one, as the assertion checks.
    HWND other = CreateTopLevel(100, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    HWND top = CreateTopLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, RecorderClass(CS_DBLCLKS));
    // The answer to WM_MOUSEACTIVATE is the parameter's, so the middle press may activate, be
    // eaten, or both.
    log.Handle(other,
               [&c](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
               {
                   if (m == WM_MOUSEACTIVATE)
                       return c.mouseActivate;
                   return std::nullopt;
               });
    // In the disabled case the middle press reaches no window at all.
    EnableWindow(other, !c.disabled);
    RunUntilIdle();
    ASSERT_EQ(GetActiveWindow(), top);
    host.Click({50, 50});
    host.AdvanceClock(100);
    // The middle click lands at x 150 on the other window, 100 clock units after the first and
    // before the third, both well inside double-click time.
    host.Click({150, 50});
    host.AdvanceClock(100);
    host.Click({50, 50});
    RunUntilIdle();
    std::vector<UINT> presses;
    // Only the top window's presses count; the other window's own messages differ from case to
    // case.
    for (const auto& e : log.Entries())
        if (e.hwnd == top && (e.message == WM_LBUTTONDOWN || e.message == WM_LBUTTONDBLCLK))
            presses.push_back(e.message);
    // The third click, same spot and in time, must still be a plain press.
    EXPECT_THAT(MessageNames(presses), ElementsAre("WM_LBUTTONDOWN", "WM_LBUTTONDOWN"));
    DestroyWindow(top);
    DestroyWindow(other);
}

INSTANTIATE_TEST_SUITE_P(
    , PressesBetween,
    ::testing::Values(PressBetween{"OnAnotherWindow", false, MA_ACTIVATE},
                      PressBetween{"OnADisabledWindow", true, MA_ACTIVATE},
                      PressBetween{"EatenByActivation", false, MA_ACTIVATEANDEAT},
                      PressBetween{"EatenWithoutActivation", false, MA_NOACTIVATEANDEAT}),
    orva::test::TestNameOf<PressBetween>);

// A handler may destroy the window while the pointer's message is on its
// way: the window itself answering WM_SETCURSOR, or its parent, which the
// default handling asks first. The message is then dropped (the event may
// still reach the parent), for a move, a press and a release alike.
TEST_F(Input, AWindowDestroyedWhileSettingTheCursorGetsNoMouseMessage)
{
    using Send = void (*)(orva::host::HeadlessHost&);
    // Captureless lambdas convert to the plain function pointer type, so all three events fit one
    // vector.
    const std::vector<std::pair<const char*, Send>> events{
        {"move",
         [](orva::host::HeadlessHost& h) {
             h.MoveMouse({150, 150});
         }},
        {"press",
         [](orva::host::HeadlessHost& h) {
             h.Press({150, 150});
         }},
        {"release", [](orva::host::HeadlessHost& h) {
             h.Release({150, 150});
         }}};
    HWND top = CreateTopLevel(100, 100, 200, 100);
    RunUntilIdle();
    // Each combination of who destroys the child and which event is sent runs once, six rounds in
    // all.
    for (const bool byParent : {false, true})
        for (const auto& [name, send] : events)
        {
            SCOPED_TRACE(std::string(name) + (byParent ? " by the parent" : " by itself"));
            // A fresh child each round, since the previous one was destroyed; (150, 150) falls
            // inside it as the test expects.
            HWND child = CreateChild(top, 5, 20, 20, 100, 50);
            log.Handle(byParent ? top : child,
                       [child](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT>
                       {
                           // Acting only while the child still exists keeps the handler from
                           // destroying anything on later WM_SETCURSOR messages.
                           if (msg != WM_SETCURSOR || !IsWindow(child))
                               return std::nullopt;
                           DestroyWindow(child);
                           return FALSE; // the default handling goes on
                       });
            RunUntilIdle();
            log.Clear();
            send(host);
            RunUntilIdle();
            // Proves the handler ran, so the check below is not passing vacuously.
            EXPECT_FALSE(IsWindow(child));
            for (const LoggedMessage& entry : log.Entries())
                EXPECT_FALSE(entry.hwnd == child && entry.message >= WM_MOUSEFIRST &&
                             entry.message <= WM_MOUSELAST)
                    << "the gone window got message " << entry.message;
            // The handler is removed before the next round installs one for its new child.
            log.Handle(byParent ? top : child, nullptr);
        }
    DestroyWindow(top);
}

TEST_F(Input, CaptureTakesTheMouseWhereverItGoes)
{
    HWND top = CreateTopLevel(100, 100, 200, 100);
    HWND child = CreateChild(top, 1, 10, 10, 30, 30);
    RunUntilIdle();
    log.Unignore(WM_MOUSEMOVE);
    log.Clear();
    // SetCapture returns the previous capture window, none here.
    EXPECT_EQ(SetCapture(child), nullptr);
    EXPECT_EQ(GetCapture(), child);
    host.MoveMouse({500, 400}); // far outside every window
    RunUntilIdle();
    ASSERT_EQ(log.Of(WM_MOUSEMOVE).size(), 1u);
    const auto move = log.Of(WM_MOUSEMOVE)[0];
    EXPECT_EQ(move.hwnd, child);
    // Client coordinates of the child, whose client origin the expectations put at screen (110,
    // 110): 500 - 110 = 390 and 400 - 110 = 290.
    EXPECT_EQ(GET_X_LPARAM(move.lParam), 500 - 110);
    EXPECT_EQ(GET_Y_LPARAM(move.lParam), 400 - 110);
    // While captured, mouse input goes to the capture window without hit testing.
    EXPECT_TRUE(log.Of(WM_NCHITTEST).empty());
    log.Clear();
    SetCapture(top);
    EXPECT_EQ(log.Of(WM_CAPTURECHANGED).at(0).hwnd, child);
    // Taking capture away tells the old owner, and lParam names the new one.
    EXPECT_EQ(log.Of(WM_CAPTURECHANGED).at(0).lParam, reinterpret_cast<LPARAM>(top));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    // Releasing capture notifies the window that held it, here the top window.
    EXPECT_EQ(log.Of(WM_CAPTURECHANGED).at(1).hwnd, top);
    DestroyWindow(top);
}

TEST_F(Input, DisabledAndHiddenChildrenLetTheClickFallToTheParent)
{
    HWND top = CreateTopLevel(0, 0, 200, 100);
    HWND disabled = CreateChild(top, 1, 10, 10, 30, 30, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    HWND hidden = CreateChild(top, 2, 60, 10, 30, 30, WS_CHILD);
    RunUntilIdle();
    log.Clear();
    // (20, 20) is on the disabled child and (70, 20) on the hidden one's area; both presses must
    // go to the parent.
    host.Click({20, 20});
    host.Click({70, 20});
    RunUntilIdle();
    for (const auto& e : log.Of(WM_LBUTTONDOWN))
        EXPECT_EQ(e.hwnd, top);
    EXPECT_EQ(log.Of(WM_LBUTTONDOWN).size(), 2u);
    // Neither child is even hit tested: no message of any kind reaches them.
    EXPECT_TRUE(log.Messages(disabled).empty());
    EXPECT_TRUE(log.Messages(hidden).empty());
    DestroyWindow(top);
}

TEST_F(Input, ADisabledTopLevelWindowGetsOnlyTheErrorCursor)
{
    HWND top = CreateTopLevel(0, 0, 200, 100);
    RunUntilIdle();
    EnableWindow(top, FALSE);
    log.Clear();
    host.Click({20, 20});
    RunUntilIdle();
    const auto cursors = log.Of(WM_SETCURSOR);
    ASSERT_FALSE(cursors.empty());
    // HTERROR is negative, so the low word is read as a signed short before the compare.
    EXPECT_EQ(static_cast<short>(LOWORD(cursors[0].lParam)), HTERROR);
    EXPECT_TRUE(log.Of(WM_LBUTTONDOWN).empty());
    DestroyWindow(top);
}

TEST_F(Input, TransparentHitTestsPassThePointToTheWindowBeneath)
{
    HWND top = CreateTopLevel(0, 0, 200, 100);
    HWND glass = CreateChild(top, 1, 10, 10, 50, 50);
    log.Handle(glass,
               [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                   // Every other message gets the default handling; only the hit test answers
                   // HTTRANSPARENT.
                   return m == WM_NCHITTEST ? std::optional<LRESULT>(HTTRANSPARENT) : std::nullopt;
               });
    RunUntilIdle();
    // The transparent child is skipped and the point goes to the window beneath, the parent.
    EXPECT_EQ(WindowFromPoint({20, 20}), top);
    log.Clear();
    host.Click({20, 20});
    RunUntilIdle();
    EXPECT_EQ(log.Of(WM_LBUTTONDOWN).at(0).hwnd, top);
    DestroyWindow(top);
}

TEST_F(Input, FocusChangesKillTheOldFocusBeforeSettingTheNew)
{
    HWND top = CreateTopLevel(0, 0, 200, 100);
    HWND a = CreateChild(top, 1, 0, 0, 10, 10);
    HWND b = CreateChild(top, 2, 20, 0, 10, 10);
    log.Name(a, "a");
    log.Name(b, "b");
    RunUntilIdle();
    SetFocus(a);
    log.Clear();
    // SetFocus returns the window that had the focus.
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_THAT(log.Trace(), ElementsAre("a:WM_KILLFOCUS", "b:WM_SETFOCUS"));
    // Each message's wParam names the other side of the change: the new focus for the loser, the
    // old one for the winner.
    EXPECT_EQ(log.Of(WM_KILLFOCUS)[0].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(log.Of(WM_SETFOCUS)[0].wParam, reinterpret_cast<WPARAM>(a));
    EXPECT_EQ(GetFocus(), b);
    log.Clear();
    EnableWindow(b, FALSE);
    // Disabling the focused window sends WM_CANCELMODE and WM_KILLFOCUS before WM_ENABLE and
    // leaves no focus anywhere.
    EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
    EXPECT_THAT(MessageNames(log.Messages(b)),
                ElementsAre("WM_CANCELMODE", "WM_KILLFOCUS", "WM_ENABLE"));
    DestroyWindow(top);
}

TEST_F(Input, KeysGoToTheFocusAndTranslateToCharacters)
{
    HWND top = CreateTopLevel(0, 0, 200, 100);
    HWND edit = CreateChild(top, 1, 0, 0, 10, 10);
    RunUntilIdle();
    SetFocus(edit);
    log.Clear();
    host.KeyDown(VK_SHIFT);
    host.Key('A');
    host.KeyUp(VK_SHIFT);
    host.Key('B');
    RunUntilIdle();
    // Shift and the letters each give a key down and up; only the letters add WM_CHAR, 'A' with
    // Shift held and 'b' without.
    EXPECT_THAT(MessageNames(log.Messages(edit)),
                ElementsAre("WM_KEYDOWN", "WM_KEYDOWN", "WM_CHAR", "WM_KEYUP", "WM_KEYUP",
                            "WM_KEYDOWN", "WM_CHAR", "WM_KEYUP"));
    const auto chars = log.Of(WM_CHAR);
    EXPECT_EQ(chars.at(0).wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(chars.at(1).wParam, static_cast<WPARAM>('b'));
    const auto downs = log.Of(WM_KEYDOWN);
    // Entry 0 is Shift's key down, so entry 1 is A's; bits 16 to 23 hold the scan code and the low
    // 16 bits the repeat count.
    EXPECT_EQ((downs.at(1).lParam >> 16) & 0xFF, 0x1E); // the scan code of A
    EXPECT_EQ(downs.at(1).lParam & 0xFFFF, 1);          // repeat count
    // Bits 30 and 31 both set, giving 3: the key was down before and is now going up.
    EXPECT_EQ(static_cast<DWORD>(log.Of(WM_KEYUP).at(0).lParam) >> 30, 3u);
    // The high bit of the key state is the down flag; after the release Shift must read as up.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    DestroyWindow(top);
}

TEST_F(Input, AltKeysAndKeysWithoutFocusAreSystemKeys)
{
    HWND top = CreateTopLevel(0, 0, 200, 100);
    HWND edit = CreateChild(top, 1, 0, 0, 10, 10);
    RunUntilIdle();
    SetFocus(edit);
    log.Clear();
    host.KeyDown(VK_MENU);
    host.Key('X');
    host.KeyUp(VK_MENU);
    RunUntilIdle();
    // With Alt held every key message becomes a system one: Alt's and X's downs, X's WM_SYSCHAR,
    // then X's and Alt's ups.
    EXPECT_THAT(
        MessageNames(log.Messages(edit)),
        ElementsAre("WM_SYSKEYDOWN", "WM_SYSKEYDOWN", "WM_SYSCHAR", "WM_SYSKEYUP", "WM_SYSKEYUP"));
    // Bit 29 of lParam is the context code, set while Alt is down.
    EXPECT_NE(log.Of(WM_SYSCHAR).at(0).lParam & (1 << 29), 0) << "Alt is down";
    SetFocus(nullptr);
    log.Clear();
    host.Key(VK_RETURN);
    RunUntilIdle();
    ASSERT_FALSE(log.Of(WM_SYSKEYDOWN).empty());
    // With no focus window, keys go to the active window as system key messages even without Alt.
    EXPECT_EQ(log.Of(WM_SYSKEYDOWN)[0].hwnd, top) << "the active window gets them";
    DestroyWindow(top);
}

TEST_F(Input, HostCloseRequestClosesTheWindowThroughSysCommand)
{
    HWND top = CreateTopLevel(0, 0, 200, 100);
    RunUntilIdle();
    const auto surfaces = host.Surfaces();
    // The single top-level window is the host's only surface, whose id the close request needs.
    ASSERT_EQ(surfaces.size(), 1u);
    log.Clear();
    host.RequestClose(surfaces[0].id);
    RunUntilIdle();
    EXPECT_FALSE(IsWindow(top));
    // The request arrives as WM_SYSCOMMAND, whose default handling sends WM_CLOSE, whose default
    // handling destroys the window.
    const auto names = MessageNames(log.Messages(top));
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "WM_SYSCOMMAND");
    EXPECT_EQ(names[1], "WM_CLOSE");
    // No DestroyWindow follows, since the close already destroyed the window and its surface went
    // with it.
    EXPECT_TRUE(host.Surfaces().empty());
}

} // namespace
