// Modal dialogs: the owner disabled while the box runs and enabled (and
// active) again before the box is destroyed, results returned by EndDialog
// (one called during WM_INITDIALOG ends the box unseen), a box inside a box,
// clicks and keys that end a box, and WM_QUIT.
#include "dialog_test.h"
#include "test_names.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

using namespace orva::test;
using ::testing::ElementsAre;

namespace
{

// A captioned popup with a system menu and a modal frame, used by every box here; DS_SETFONT makes
// DialogTemplate write the point size and face after the title.
constexpr DWORD kPopup = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Private messages above WM_APP that a box posts to itself, so the work they trigger runs from
// inside that box's modal loop rather than from WM_INITDIALOG.
constexpr UINT kOpenInner = WM_APP + 1;
constexpr UINT kFinish = WM_APP + 2;
constexpr UINT kQuit = WM_APP + 3;

// Both buttons use the IDs the dialog manager gives Enter and Escape. OK is the default push
// button, so Enter ends the box with IDOK and Escape ends it with IDCANCEL.
DialogTemplate BoxTemplate(const char* title)
{
    DialogTemplate t(kPopup, 10, 10, 120, 60, title);
    t.Item(DialogTemplate::kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 10, 36,
           40, 14)
        .Item(DialogTemplate::kButton, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
              60, 36, 40, 14);
    return t;
}

class Modal : public DialogTest
{
protected:
    // The two boxes share one layout and differ only in their titles.
    Modal() : outer(BoxTemplate("Outer")), inner(BoxTemplate("Inner")) {}

    // Blocks in the box's modal loop until EndDialog, then returns the value EndDialog was given.
    // `param` arrives as WM_INITDIALOG's lParam, which the tests use to tell the boxes apart: 1
    // for the outer box and 2 for the inner one.
    INT_PTR Run(const DialogTemplate& t, HWND owner, LPARAM param = 0)
    {
        return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t.Pointer(), owner, &Proc, param);
    }

    DialogTemplate outer;
    DialogTemplate inner;
};

TEST_F(Modal, ABoxInsideABoxDisablesEachOwnerAndReturnsEachResult)
{
    HWND top = CreateTopLevel(0, 0, 400, 300);
    HWND outerBox = nullptr;
    INT_PTR innerResult = 0;
    std::vector<std::string> notes;
    // One handler answers for every box, so each case below has to work out which box it is in
    // from the handle or the parameter.
    log.HandleAll(
        [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT>
        {
            switch (message)
            {
            case WM_INITDIALOG:
                // Only the outer box is run with 1, so its handle is kept for WM_DESTROY to tell
                // the two boxes apart.
                if (lParam == 1)
                    outerBox = hwnd;
                // The owner is disabled only once the box is made, so look from its loop.
                PostMessageA(hwnd, kOpenInner, static_cast<WPARAM>(lParam), 0);
                return TRUE;
            // wParam carries the box's own init parameter, so 1 means the outer box and 2 means
            // the inner one.
            case kOpenInner:
                notes.push_back(
                    std::string(wParam == 1 ? "outer" : "inner") + " open, owner " +
                    (IsWindowEnabled(GetWindow(hwnd, GW_OWNER)) ? "enabled" : "disabled"));
                // The inner box ends itself with 7 through one more post, so its EndDialog also
                // runs from its own loop.
                if (wParam == 2)
                {
                    PostMessageA(hwnd, kFinish, 7, 0);
                    return 0;
                }
                // Starts a second modal loop nested inside this handler. It returns only after the
                // inner box is gone, so the note after it shows the outer box's state once the
                // inner box has ended.
                innerResult = Run(inner, hwnd, 2);
                notes.push_back(std::string("inner done, outer ") +
                                (IsWindowEnabled(hwnd) ? "enabled" : "disabled") +
                                (GetActiveWindow() == hwnd ? " active" : " inactive"));
                // The outer box ends with 5 only after the nested Run has returned.
                PostMessageA(hwnd, kFinish, 5, 0);
                return 0;
            case kFinish:
                EndDialog(hwnd, static_cast<INT_PTR>(wParam));
                return 0;
            case WM_DESTROY:
                // The outer box's own WM_DESTROY is skipped. The inner box's destroy comes inside
                // the nested Run, which is why "inner destroyed" precedes "inner done". Seeing the
                // outer box enabled and active at that point shows the owner is restored before
                // the box goes.
                if (hwnd != outerBox)
                    notes.push_back(std::string("inner destroyed, outer ") +
                                    (IsWindowEnabled(outerBox) ? "enabled" : "disabled") +
                                    (GetActiveWindow() == outerBox ? " active" : " inactive"));
                return 0;
            default:
                return std::nullopt;
            }
        });
    // Each box shows as its loop starts, before its owner is disabled: nothing from the
    // host is needed.
    const INT_PTR outerResult = Run(outer, top, 1);
    // 5 comes from the kFinish posted after the nested Run, and 7 from the inner box's own
    // kFinish.
    EXPECT_EQ(outerResult, 5);
    EXPECT_EQ(innerResult, 7);
    EXPECT_THAT(notes, ElementsAre("outer open, owner disabled", "inner open, owner disabled",
                                   "inner destroyed, outer enabled active",
                                   "inner done, outer enabled active"));
    // Once both loops are done, the top window is enabled and active again, and the outer box has
    // been destroyed.
    EXPECT_TRUE(IsWindowEnabled(top));
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_FALSE(IsWindow(outerBox));
    DestroyWindow(top);
}

TEST_F(Modal, TheOwnerIsDisabledWhileTheBoxRuns)
{
    HWND top = CreateTopLevel(0, 0, 400, 300);
    bool ownerEnabledInside = true;
    log.HandleAll(
        [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT>
        {
            if (message == WM_INITDIALOG)
            {
                // Reading the owner's state here would happen before it is disabled, so the check
                // is deferred to kFinish, which runs from the modal loop.
                PostMessageA(hwnd, kFinish, 0, 0);
                return TRUE;
            }
            if (message == kFinish)
            {
                ownerEnabledInside = IsWindowEnabled(top) != FALSE;
                EndDialog(hwnd, IDOK);
                return 0;
            }
            return std::nullopt;
        });
    EXPECT_EQ(Run(outer, top), IDOK);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(top));
    DestroyWindow(top);
}

TEST_F(Modal, EndDialogDuringInitialisationEndsTheBoxUnseenAndUnfocused)
{
    HWND top = CreateTopLevel(0, 0, 400, 300);
    // Settles activation first, so the check below is a real baseline for "the owner stays
    // active".
    RunUntilIdle();
    ASSERT_EQ(GetActiveWindow(), top);
    // Names turn trace entries into "owner:WM_...", "box:WM_..." and so on, which is the form the
    // expectation below compares.
    log.Name(top, "owner");
    HWND box = nullptr;
    log.HandleAll(
        [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT>
        {
            if (message != WM_INITDIALOG)
                return std::nullopt;
            box = hwnd;
            log.Name(hwnd, "box");
            for (int id : {IDOK, IDCANCEL})
            {
                // Puts each button in the log under its name, so that the buttons' destroys appear
                // in the trace.
                RecordWindow(GetDlgItem(hwnd, id));
                log.Name(GetDlgItem(hwnd, id), id == IDOK ? "ok" : "cancel");
            }
            // Ending the box inside WM_INITDIALOG must destroy it before it is shown, activated or
            // focused.
            EndDialog(hwnd, 42);
            return TRUE; // asks for the first focus, which must never come
        });
    // Clears the log so the trace starts with the box's creation.
    log.Clear();
    EXPECT_EQ(Run(outer, top), 42);
    EXPECT_FALSE(IsWindow(box));
    // What a person could have noticed: the box shown, activated or focused,
    // the owner disabled (WM_ENABLE) or deactivated.
    const std::set<std::string> noticeable{"WM_INITDIALOG", "WM_SHOWWINDOW", "WM_NCACTIVATE",
                                           "WM_ACTIVATE",   "WM_SETFOCUS",   "WM_KILLFOCUS",
                                           "WM_ENABLE",     "WM_DESTROY"};
    std::vector<std::string> seen;
    // Each entry is "name:MESSAGE", and the substring after the colon is the message name. With no
    // colon, find gives npos, and npos + 1 wraps to 0, so the whole entry is compared.
    for (const std::string& entry : log.Trace())
        if (noticeable.count(entry.substr(entry.find(':') + 1)) != 0)
            seen.push_back(entry);
    // Only creation and destruction appear: no show, activation or focus for the box, and no entry
    // at all for the owner, so it got no WM_ENABLE.
    EXPECT_THAT(seen, ElementsAre("box:WM_INITDIALOG", "box:WM_DESTROY", "ok:WM_DESTROY",
                                  "cancel:WM_DESTROY"));
    EXPECT_TRUE(IsWindowEnabled(top));
    EXPECT_EQ(GetActiveWindow(), top);
    DestroyWindow(top);
}

// One way of ending a box: `name` names the test instance, `input` drives the host once the box is
// running, and `expected` is what Run must return.
struct EndCase
{
    const char* name;
    std::function<void(orva::host::HeadlessHost&, HWND)> input;
    INT_PTR expected;
};

// Lets gtest print a case by its name instead of dumping the bytes of the std::function.
void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

// The Modal fixture run once for each EndCase given to INSTANTIATE_TEST_SUITE_P below.
class ModalEnds : public Modal, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(ModalEnds, UserInputEndsTheBoxThroughTheDialogProcedure)
{
    const EndCase c = GetParam();
    HWND box = nullptr;
    bool given = false;
    log.HandleAll(
        [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT>
        {
            if (message == WM_INITDIALOG)
            {
                box = hwnd;
                return TRUE;
            }
            // Only OK and Cancel commands end the box, each with its own ID. Every input case
            // therefore has to produce one of these two WM_COMMANDs.
            if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
            {
                EndDialog(hwnd, LOWORD(wParam));
                return 0;
            }
            return std::nullopt;
        });
    // `given` makes the input go in only once, on the first idle of the modal loop. By then
    // WM_INITDIALOG has run and `box` is set.
    host.SetIdleHandler(
        [&]
        {
            if (given)
                return false;
            given = true;
            c.input(host, box);
            return true;
        });
    // With no owner, nothing is disabled and only the box's input is being tested.
    EXPECT_EQ(Run(outer, nullptr), c.expected);
    // Removes the handler, which captures this test's locals, so it cannot run after they are
    // gone.
    host.SetIdleHandler(nullptr);
}

// The middle of a window in screen pixels, rounded down: a rect from 10 to 51 gives 30.
POINT Centre(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ModalEnds,
    ::testing::Values(
        EndCase{"ClickOnOk",
                [](orva::host::HeadlessHost& h, HWND box)
                {
                    const POINT p = Centre(GetDlgItem(box, IDOK));
                    h.Click({p.x, p.y});
                },
                IDOK},
        EndCase{"ClickOnCancel",
                [](orva::host::HeadlessHost& h, HWND box)
                {
                    const POINT p = Centre(GetDlgItem(box, IDCANCEL));
                    h.Click({p.x, p.y});
                },
                IDCANCEL},
        EndCase{"Enter", [](orva::host::HeadlessHost& h, HWND) { h.Key(VK_RETURN); }, IDOK},
        EndCase{"Escape", [](orva::host::HeadlessHost& h, HWND) { h.Key(VK_ESCAPE); }, IDCANCEL},
        EndCase{"WindowManagerClose",
                [](orva::host::HeadlessHost& h, HWND)
                {
                    // Takes the box to be the last surface the host lists.
                    const auto surfaces = h.Surfaces();
                    h.RequestClose(surfaces.back().id);
                },
                IDCANCEL}),
    orva::test::TestNameOf<EndCase>);

TEST_F(Modal, QuitInsideEndsEveryBoxAndReachesTheOuterLoop)
{
    HWND top = CreateTopLevel(0, 0, 400, 300);
    log.HandleAll(
        [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT>
        {
            if (message == WM_INITDIALOG)
            {
                PostMessageA(hwnd, lParam == 1 ? kOpenInner : kQuit, 0, 0);
                return TRUE;
            }
            if (message == kOpenInner)
            {
                Run(inner, hwnd, 2);
                return 0;
            }
            if (message == kQuit)
            {
                // Posted from the inner box's loop. Both Run calls must come back, and afterwards
                // WM_QUIT with code 3 must still be in the queue for the outer loop.
                PostQuitMessage(3);
                return 0;
            }
            return std::nullopt;
        });
    Run(outer, top, 1);
    EXPECT_TRUE(IsWindowEnabled(top));
    MSG msg;
    // Filters on WM_QUIT and removes it, so it does not end a later loop in the fixture.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    DestroyWindow(top);
}

TEST_F(Modal, AStaleOwnerFailsWithZeroAndAMissingTemplateWithMinusOne)
{
    HWND gone = CreateTopLevel(0, 0, 10, 10);
    DestroyWindow(gone);
    // Clears the error first, so the value checked is the one this call set.
    SetLastError(0);
    // An owner that has already been destroyed makes the call fail with 0 rather than -1.
    EXPECT_EQ(Run(outer, gone), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    // A null template and a resource ID that has no template both give -1.
    EXPECT_EQ(DialogBoxIndirectParamA(GetModuleHandleA(nullptr), nullptr, nullptr, &Proc, 0), -1);
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(9999), nullptr, &Proc, 0),
              -1);
}

} // namespace
