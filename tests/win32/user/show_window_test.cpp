// ShowWindow's commands from each state a window can be in, and what
// SetWindowPos tells the window of a change: the flags WM_WINDOWPOSCHANGED
// carries and the messages that follow from them.
#include "test_names.h"
#include "user_test.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace orva::test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{

// Drives a real window through ShowWindow and SetWindowPos and checks what it receives and the
// state it ends in against tables. ShowCommands puts a hidden popup into one of four starting
// states and hands activation to a second window. It then clears the log and runs one command,
// comparing the return value, the WM_SHOWWINDOW and WM_QUERYOPEN messages, the words StateOf
// builds, and, unless minimized or maximized, the rectangle. PositionChanges moves or resizes a
// shown window with z-order and activation held fixed, comparing the message sequence and the
// flags of its single WM_WINDOWPOSCHANGED.
class Positions : public UserTest
{
};

// Where the window stands before the command under test; Hidden means it is left exactly as
// created, without WS_VISIBLE.
enum class Start
{
    Hidden,
    Shown,
    Minimized,
    Maximized,
};

struct ShowCase
{
    const char* name;
    Start start;
    int command;
    // What ShowWindow must return; the table sets FALSE for every Hidden start and TRUE for every
    // other start.
    BOOL returned;
    std::vector<std::string> messages; // WM_SHOWWINDOW and WM_QUERYOPEN, in order
    // Compared whole with StateOf, so the words must appear in StateOf's order, separated by
    // single spaces; the empty string means hidden, not iconic, not zoomed and not active.
    const char* after; // "visible", "iconic", "zoomed" and "active" (instead of the other one)
};

// Lets gtest print a case by its name alone.
void PrintTo(const ShowCase& c, std::ostream* out)
{
    *out << c.name;
}

// Builds the state as words in a fixed order (visible, iconic, zoomed, active), each present only
// if it holds; a shown, minimized window that has activation gives "visible iconic active".
std::string StateOf(HWND w)
{
    std::string state;
    const auto add = [&](bool holds, const char* word)
    {
        // The first word goes in bare and later ones get a leading space, so the result never
        // starts or ends with a space.
        if (holds)
            state += state.empty() ? word : std::string(" ") + word;
    };
    add(IsWindowVisible(w) != FALSE, "visible");
    add(IsIconic(w) != FALSE, "iconic");
    add(IsZoomed(w) != FALSE, "zoomed");
    // GetActiveWindow reports the active window of the calling thread, which is the thread that
    // made both windows.
    add(GetActiveWindow() == w, "active");
    return state;
}

class ShowCommands : public Positions, public ::testing::WithParamInterface<ShowCase>
{
};

TEST_P(ShowCommands, EachCommandShowsHidesOrPlacesAsDocumented)
{
    const ShowCase& c = GetParam();
    const RECT normal{40, 30, 240, 130};
    HWND other = CreateTopLevel(300, 300, 50, 50);
    // No WS_VISIBLE in the style, so Start::Hidden needs no call and the other starts begin from
    // hidden.
    HWND w = CreateTopLevel(normal.left, normal.top, normal.right - normal.left,
                            normal.bottom - normal.top,
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    // SW_SHOWNA and SW_SHOWMINNOACTIVE show without activating, while SW_SHOWMAXIMIZED activates
    // w; the SetActiveWindow below evens this out.
    if (c.start == Start::Shown)
        ShowWindow(w, SW_SHOWNA);
    else if (c.start == Start::Minimized)
        ShowWindow(w, SW_SHOWMINNOACTIVE);
    else if (c.start == Start::Maximized)
        ShowWindow(w, SW_SHOWMAXIMIZED);
    // Whatever the start, the other window ends up active, so an "active" in the expected state
    // can only come from the command under test.
    SetActiveWindow(other);
    RunUntilIdle();
    ASSERT_EQ(GetActiveWindow(), other);
    // Cleared only after setup ran to idle, so only messages caused by the command under test are
    // compared.
    log.Clear();

    // Reset so that the check for the unknown command 99 sees only what ShowWindow set.
    SetLastError(0);
    EXPECT_EQ(ShowWindow(w, c.command), c.returned);
    std::vector<std::string> seen;
    // Keeps only w's WM_SHOWWINDOW and WM_QUERYOPEN, adding TRUE or FALSE from WM_SHOWWINDOW's
    // wParam, so a show reads "WM_SHOWWINDOW TRUE" to match kShown.
    for (const LoggedMessage& m : log.Entries())
        if (m.hwnd == w && (m.message == WM_SHOWWINDOW || m.message == WM_QUERYOPEN))
            seen.push_back(MessageName(m.message) +
                           (m.message == WM_SHOWWINDOW ? (m.wParam ? " TRUE" : " FALSE") : ""));
    EXPECT_THAT(seen, ElementsAreArray(c.messages));
    EXPECT_EQ(StateOf(w), c.after);
    // A command that leaves w inactive must also leave activation with the other window rather
    // than dropping it.
    if (GetActiveWindow() != w)
    {
        EXPECT_EQ(GetActiveWindow(), other);
    }
    // Normal placement must bring back the creation rectangle 40,30 to 240,130; minimized and
    // maximized windows sit elsewhere, so their rectangle is not checked.
    if (!IsIconic(w) && !IsZoomed(w))
    {
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_TRUE(EqualRect(&r, &normal)) << "at " << r.left << ", " << r.top;
    }
    // 99 is not a show command; the table expects FALSE, no messages and no change for it, and
    // here the last error as well.
    if (c.command == 99)
    {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    DestroyWindow(w);
    DestroyWindow(other);
}

// The expected message lists the table reuses; kOpened is what the restoring commands send from a
// minimized start.
const std::vector<std::string> kNone;
const std::vector<std::string> kShown{"WM_SHOWWINDOW TRUE"};
const std::vector<std::string> kHidden{"WM_SHOWWINDOW FALSE"};
const std::vector<std::string> kOpened{"WM_QUERYOPEN"};

INSTANTIATE_TEST_SUITE_P(
    , ShowCommands,
    ::testing::Values(
        ShowCase{"HiddenHide", Start::Hidden, SW_HIDE, FALSE, kNone, ""},
        ShowCase{"HiddenShowNormal", Start::Hidden, SW_SHOWNORMAL, FALSE, kNone, "visible active"},
        ShowCase{"HiddenRestore", Start::Hidden, SW_RESTORE, FALSE, kShown, "visible active"},
        ShowCase{"HiddenShowDefault", Start::Hidden, SW_SHOWDEFAULT, FALSE, kShown,
                 "visible active"},
        ShowCase{"HiddenShowNoActivate", Start::Hidden, SW_SHOWNOACTIVATE, FALSE, kShown,
                 "visible"},
        ShowCase{"HiddenShow", Start::Hidden, SW_SHOW, FALSE, kShown, "visible active"},
        ShowCase{"HiddenShowNa", Start::Hidden, SW_SHOWNA, FALSE, kShown, "visible"},
        ShowCase{"HiddenMinimize", Start::Hidden, SW_MINIMIZE, FALSE, kShown, "visible iconic"},
        ShowCase{"HiddenShowMinNoActive", Start::Hidden, SW_SHOWMINNOACTIVE, FALSE, kShown,
                 "visible iconic"},
        ShowCase{"HiddenForceMinimize", Start::Hidden, SW_FORCEMINIMIZE, FALSE, kShown,
                 "visible iconic"},
        ShowCase{"HiddenShowMinimized", Start::Hidden, SW_SHOWMINIMIZED, FALSE, kShown,
                 "visible iconic active"},
        ShowCase{"HiddenShowMaximized", Start::Hidden, SW_SHOWMAXIMIZED, FALSE, kShown,
                 "visible zoomed active"},
        ShowCase{"HiddenUnknown", Start::Hidden, 99, FALSE, kNone, ""},
        ShowCase{"ShownHide", Start::Shown, SW_HIDE, TRUE, kHidden, ""},
        ShowCase{"ShownShow", Start::Shown, SW_SHOW, TRUE, kNone, "visible active"},
        ShowCase{"ShownShowNa", Start::Shown, SW_SHOWNA, TRUE, kNone, "visible"},
        ShowCase{"ShownShowNormal", Start::Shown, SW_SHOWNORMAL, TRUE, kNone, "visible active"},
        ShowCase{"ShownShowNoActivate", Start::Shown, SW_SHOWNOACTIVATE, TRUE, kNone, "visible"},
        ShowCase{"ShownMinimize", Start::Shown, SW_MINIMIZE, TRUE, kNone, "visible iconic"},
        ShowCase{"ShownShowMaximized", Start::Shown, SW_SHOWMAXIMIZED, TRUE, kNone,
                 "visible zoomed active"},
        ShowCase{"MinimizedRestore", Start::Minimized, SW_RESTORE, TRUE, kOpened, "visible active"},
        ShowCase{"MinimizedShowNormal", Start::Minimized, SW_SHOWNORMAL, TRUE, kOpened,
                 "visible active"},
        ShowCase{"MinimizedShowNoActivate", Start::Minimized, SW_SHOWNOACTIVATE, TRUE, kOpened,
                 "visible"},
        ShowCase{"MinimizedShow", Start::Minimized, SW_SHOW, TRUE, kNone, "visible iconic active"},
        ShowCase{"MinimizedShowMaximized", Start::Minimized, SW_SHOWMAXIMIZED, TRUE, kNone,
                 "visible zoomed active"},
        ShowCase{"MinimizedHide", Start::Minimized, SW_HIDE, TRUE, kHidden, "iconic"},
        ShowCase{"MaximizedRestore", Start::Maximized, SW_RESTORE, TRUE, kNone, "visible active"},
        ShowCase{"MaximizedShowNoActivate", Start::Maximized, SW_SHOWNOACTIVATE, TRUE, kNone,
                 "visible"},
        ShowCase{"MaximizedMinimize", Start::Maximized, SW_MINIMIZE, TRUE, kNone,
                 "visible iconic"}),
    orva::test::TestNameOf<ShowCase>);

// One SetWindowPos call and what it must produce: position, size and flags go to the call, and the
// last two fields are what the window must see.
struct PositionCase
{
    const char* name;
    int x, y, cx, cy;
    UINT flags;
    UINT reportedFlags;   // what WM_WINDOWPOSCHANGED says, beside SWP_NOZORDER | SWP_NOACTIVATE
    const char* messages; // the window's, in order, each followed by a space
};

void PrintTo(const PositionCase& c, std::ostream* out)
{
    *out << c.name;
}

class PositionChanges : public Positions, public ::testing::WithParamInterface<PositionCase>
{
};

TEST_P(PositionChanges, TheWindowHearsWhatChangedAndNothingElse)
{
    const PositionCase& c = GetParam();
    HWND w = CreateTopLevel(10, 20, 100, 50);
    // Creation messages are drained first, so none reach the handler or land in the log after
    // Clear.
    RunUntilIdle();
    std::vector<UINT> reported;
    // Records each WM_WINDOWPOSCHANGED's flags and returns nothing, so DefWindowProcA still
    // handles the message, and WM_MOVE and WM_SIZE follow from it.
    log.Handle(w,
               [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT>
               {
                   if (message == WM_WINDOWPOSCHANGED)
                       reported.push_back(reinterpret_cast<const WINDOWPOS*>(lParam)->flags);
                   return std::nullopt;
               });
    log.Clear();
    EXPECT_TRUE(
        SetWindowPos(w, nullptr, c.x, c.y, c.cx, c.cy, c.flags | SWP_NOZORDER | SWP_NOACTIVATE));
    std::string messages;
    for (const std::string& name : MessageNames(log.Messages(w)))
        messages += name + " ";
    EXPECT_EQ(messages, c.messages);
    // A one-element ElementsAre requires exactly one WM_WINDOWPOSCHANGED.
    EXPECT_THAT(reported, ElementsAre(c.reportedFlags | SWP_NOZORDER | SWP_NOACTIVATE));
    DestroyWindow(w);
}

// Neither move nor size; used where the call's zero coordinates must be ignored, and as the
// reported flags when nothing moved.
constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE;

// Reported flags can differ from those passed: Move passes 0 with the unchanged 100 by 50 size and
// expects SWP_NOSIZE back, while ShowingAShownWindow passes SWP_SHOWWINDOW and expects it gone.
INSTANTIATE_TEST_SUITE_P(
    , PositionChanges,
    ::testing::Values(
        PositionCase{"Move", 30, 40, 100, 50, 0, SWP_NOSIZE,
                     "WM_WINDOWPOSCHANGING WM_WINDOWPOSCHANGED WM_MOVE "},
        PositionCase{"Size", 10, 20, 120, 60, 0, SWP_NOMOVE,
                     "WM_WINDOWPOSCHANGING WM_NCCALCSIZE WM_WINDOWPOSCHANGED WM_SIZE "},
        PositionCase{"MoveAndSize", 0, 0, 10, 10, 0, 0,
                     "WM_WINDOWPOSCHANGING WM_NCCALCSIZE WM_WINDOWPOSCHANGED WM_MOVE WM_SIZE "},
        PositionCase{"Unchanged", 10, 20, 100, 50, 0, kKeep,
                     "WM_WINDOWPOSCHANGING WM_WINDOWPOSCHANGED "},
        PositionCase{"NoSendChanging", 30, 40, 100, 50, SWP_NOSENDCHANGING,
                     SWP_NOSIZE | SWP_NOSENDCHANGING, "WM_WINDOWPOSCHANGED WM_MOVE "},
        PositionCase{"FrameChanged", 0, 0, 0, 0, kKeep | SWP_FRAMECHANGED, kKeep | SWP_FRAMECHANGED,
                     "WM_WINDOWPOSCHANGING WM_NCCALCSIZE WM_WINDOWPOSCHANGED "},
        PositionCase{"ShowingAShownWindow", 0, 0, 0, 0, kKeep | SWP_SHOWWINDOW, kKeep,
                     "WM_WINDOWPOSCHANGING WM_WINDOWPOSCHANGED "},
        PositionCase{"HidingTheActiveWindow", 0, 0, 0, 0, kKeep | SWP_HIDEWINDOW,
                     kKeep | SWP_HIDEWINDOW,
                     "WM_WINDOWPOSCHANGING WM_NCACTIVATE WM_ACTIVATE WM_ACTIVATEAPP "
                     "WM_KILLFOCUS WM_WINDOWPOSCHANGED "}),
    orva::test::TestNameOf<PositionCase>);

} // namespace
