// The dialog's keyboard interface through IsDialogMessage: Tab and Shift+Tab
// over the enabled, visible tab stops, arrows within a group, Enter for the
// focused or default push button (else IDOK), Escape for IDCANCEL, and the
// default button's look following the focus.
#include "dialog_test.h"
#include "test_names.h"

#include <gmock/gmock.h>

using namespace orva::test;
using ::testing::ElementsAre;

namespace
{

constexpr DWORD kPopup = DS_SETFONT | WS_POPUP | WS_VISIBLE;
// Shorthand for the visible style that every item in MakeDialog uses.
constexpr DWORD kShown = WS_VISIBLE;

class DialogKeys : public DialogTest
{
protected:
    // Label (group), A, B (disabled), C, D (no tab stop), E (check box): the
    // tab stops that can take the focus are A, C and E.
    HWND MakeDialog(DWORD aStyle = BS_PUSHBUTTON)
    {
        // E's WS_GROUP ends the group that starts at Label, so Label, A, B, C and D form one group
        // and E stands alone.
        DialogTemplate t(kPopup, 0, 0, 160, 120);
        t.Item(DialogTemplate::kStatic, "Label", 10, SS_LEFT | WS_GROUP | kShown, 4, 4, 60, 8)
            .Item(DialogTemplate::kButton, "A", 11, aStyle | WS_TABSTOP | kShown, 4, 14, 40, 14)
            .Item(DialogTemplate::kButton, "B", 12,
                  BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED | kShown, 4, 30, 40, 14)
            .Item(DialogTemplate::kButton, "C", 13, BS_PUSHBUTTON | WS_TABSTOP | kShown, 4, 46, 40,
                  14)
            .Item(DialogTemplate::kButton, "D", 14, BS_PUSHBUTTON | kShown, 4, 62, 40, 14)
            .Item(DialogTemplate::kButton, "E", 15,
                  BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP | kShown, 4, 78, 40, 10);
        // Answering WM_INITDIALOG with TRUE puts the first focus on A.
        log.HandleAll(
            [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT>
            { return message == WM_INITDIALOG ? std::optional<LRESULT>(TRUE) : std::nullopt; });
        HWND dialog = Create(t);
        Pump(dialog);
        return dialog;
    }

    // The id of the control that has the focus; tests compare it with the template ids.
    int FocusId() const { return GetDlgCtrlID(GetFocus()); }

    // Formats each logged WM_COMMAND as "id:notification" from wParam's two words, so an OK click
    // with notification 0 becomes "1:0".
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> out;
        for (const LoggedMessage& m : log.Of(WM_COMMAND))
            out.push_back(std::to_string(LOWORD(m.wParam)) + ":" +
                          std::to_string(HIWORD(m.wParam)));
        return out;
    }

    bool LooksDefault(HWND dialog, int id) const
    {
        // Only the button's type bits are compared, so other style bits do not matter.
        return (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK) ==
               BS_DEFPUSHBUTTON;
    }
};

TEST_F(DialogKeys, TabAndShiftTabVisitTheEnabledVisibleTabStopsInOrderAndWrap)
{
    HWND dialog = MakeDialog();
    ASSERT_EQ(FocusId(), 11);
    std::vector<int> visited;
    // Tab goes forward from A, skipping the disabled B and D, which has no tab stop, and wraps
    // from E back to A. Shift+Tab then walks the same stops backwards.
    for (int i = 0; i < 4; ++i)
    {
        Key(dialog, VK_TAB);
        visited.push_back(FocusId());
    }
    for (int i = 0; i < 3; ++i)
    {
        ShiftKey(dialog, VK_TAB);
        visited.push_back(FocusId());
    }
    EXPECT_THAT(visited, ElementsAre(13, 15, 11, 13, 11, 15, 13));
    DestroyWindow(dialog);
}

TEST_F(DialogKeys, TabMessageOrder)
{
    HWND dialog = MakeDialog();
    HWND a = GetDlgItem(dialog, 11);
    HWND c = GetDlgItem(dialog, 13);
    RecordWindow(a);
    RecordWindow(c);
    log.Name(dialog, "dialog");
    log.Name(a, "A");
    log.Name(c, "C");
    // Painting and colour messages are ignored so that the trace shows only focus and style
    // traffic.
    for (UINT noisy : {WM_CTLCOLORBTN, WM_PAINT, WM_ERASEBKGND, WM_NCPAINT, WM_CTLCOLORDLG})
        log.Ignore(noisy);
    log.Clear();
    Key(dialog, VK_TAB);
    // The key down is offered to A first, then the dialog moves the focus with WM_NEXTDLGCTL, then
    // the default look moves, and the key up reaches C because C now has the focus.
    EXPECT_THAT(log.Trace(),
                ElementsAre("A:WM_GETDLGCODE", "dialog:0x0028", "A:WM_KILLFOCUS", "C:WM_SETFOCUS",
                            "C:WM_GETDLGCODE", "A:WM_GETDLGCODE", "A:0x00F4", "A:WM_STYLECHANGING",
                            "A:WM_STYLECHANGED", "C:WM_GETDLGCODE", "C:0x00F4",
                            "C:WM_STYLECHANGING", "C:WM_STYLECHANGED", "C:WM_KEYUP"))
        << "0x0028: WM_NEXTDLGCTL; 0x00F4: BM_SETSTYLE, the default look moving from A to C";
    DestroyWindow(dialog);
}

TEST_F(DialogKeys, TheDefaultLookChangesEachButtonsStyleAsSetWindowLongDoes)
{
    HWND dialog = MakeDialog();
    HWND a = GetDlgItem(dialog, 11);
    HWND c = GetDlgItem(dialog, 13);
    RecordWindow(a);
    RecordWindow(c);
    const DWORD aBefore = static_cast<DWORD>(GetWindowLongA(a, GWL_STYLE));
    const DWORD cBefore = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE));
    struct Change
    {
        HWND hwnd;
        UINT message;
        WPARAM which;
        STYLESTRUCT styles;
    };
    std::vector<Change> changes;
    const MessageHandler keep = [&](HWND hwnd, UINT message, WPARAM wParam,
                                    LPARAM lParam) -> std::optional<LRESULT>
    {
        if (message == WM_STYLECHANGING || message == WM_STYLECHANGED)
            changes.push_back({hwnd, message, wParam, *reinterpret_cast<STYLESTRUCT*>(lParam)});
        return std::nullopt;
    };
    log.Handle(a, keep);
    log.Handle(c, keep);
    Key(dialog, VK_TAB);
    // Two messages for each button: A loses the default look, then C gains it.
    ASSERT_EQ(changes.size(), 4u);
    // Replaces the low four bits, which hold the button type, and keeps every other style bit.
    const auto withType = [](DWORD style, DWORD type) { return (style & ~DWORD{0xF}) | type; };
    const DWORD aAfter = withType(aBefore, BS_PUSHBUTTON);
    const DWORD cAfter = withType(cBefore, BS_DEFPUSHBUTTON);
    const std::pair<HWND, STYLESTRUCT> expected[] = {{a, {aBefore, aAfter}},
                                                     {a, {aBefore, aAfter}},
                                                     {c, {cBefore, cAfter}},
                                                     {c, {cBefore, cAfter}}};
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        EXPECT_EQ(changes[i].hwnd, expected[i].first) << i;
        // Even entries must be WM_STYLECHANGING and odd entries WM_STYLECHANGED.
        EXPECT_EQ(changes[i].message, i % 2 == 0 ? UINT{WM_STYLECHANGING} : UINT{WM_STYLECHANGED});
        EXPECT_EQ(changes[i].which, static_cast<WPARAM>(GWL_STYLE)) << i;
        EXPECT_EQ(changes[i].styles.styleOld, expected[i].second.styleOld) << i;
        EXPECT_EQ(changes[i].styles.styleNew, expected[i].second.styleNew) << i;
    }
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(a, GWL_STYLE)), aAfter);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE)), cAfter);
    DestroyWindow(dialog);
}

TEST_F(DialogKeys, ArrowsMoveWithinTheGroupAndWrapAtItsEnds)
{
    HWND dialog = MakeDialog();
    std::vector<int> visited;
    // Arrow keys ignore WS_TABSTOP, so D (14) is reached even though Tab skips it.
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_UP})
    {
        Key(dialog, key);
        visited.push_back(FocusId());
    }
    // The group runs from Label to D; the label and the disabled B are skipped.
    EXPECT_THAT(visited, ElementsAre(13, 14, 11, 14));
    DestroyWindow(dialog);
}

TEST_F(DialogKeys, TheFocusedPushButtonLooksDefaultAndTheDefaultIdReturnsElsewhere)
{
    HWND dialog = MakeDialog();
    // A still looks default while it has the focus, because a focused push button takes the
    // default look even when another id is the default.
    SendMessageA(dialog, DM_SETDEFID, 13, 0);
    EXPECT_TRUE(LooksDefault(dialog, 11)) << "A has the focus";
    EXPECT_FALSE(LooksDefault(dialog, 13));
    SetFocus(GetDlgItem(dialog, 15));
    Pump(dialog);
    EXPECT_FALSE(LooksDefault(dialog, 11));
    // When the focus is on a control that is not a push button, the default look goes back to the
    // default id's button.
    EXPECT_TRUE(LooksDefault(dialog, 13)) << "the check box has the focus";
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(13, DC_HASDEFID));
    DestroyWindow(dialog);
}

struct EnterCase
{
    const char* name;
    int focus;     // the control that has the focus
    int defaultId; // DM_SETDEFID's id, 0 for none
    bool defaultDisabled;
    // The expected WM_COMMANDs in Commands' "id:notification" form.
    std::vector<std::string> commands;
};

void PrintTo(const EnterCase& c, std::ostream* out)
{
    *out << c.name;
}

class DialogEnter : public DialogKeys, public ::testing::WithParamInterface<EnterCase>
{
};

TEST_P(DialogEnter, EnterClicksTheFocusedOrDefaultButtonElseIdok)
{
    const EnterCase c = GetParam();
    HWND dialog = MakeDialog();
    if (c.defaultId != 0)
        SendMessageA(dialog, DM_SETDEFID, static_cast<WPARAM>(c.defaultId), 0);
    // Only used with a non-zero defaultId, so the control that gets disabled is the default
    // button.
    if (c.defaultDisabled)
        EnableWindow(GetDlgItem(dialog, c.defaultId), FALSE);
    SetFocus(GetDlgItem(dialog, c.focus));
    Pump(dialog);
    // The log is cleared after the focus change, so only the commands caused by Enter are
    // compared.
    log.Clear();
    Key(dialog, VK_RETURN);
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_TRUE(log.Of(WM_CHAR).empty()) << "Enter makes no character";
    DestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogEnter,
    ::testing::Values(EnterCase{"FocusedPushButton", 13, 11, false, {"13:0"}},
                      EnterCase{"DefaultIdFromACheckBox", 15, 13, false, {"13:0"}},
                      EnterCase{"IdokWithoutADefault", 15, 0, false, {"1:0"}},
                      EnterCase{"DisabledDefaultDoesNothing", 15, 11, true, {}}),
    orva::test::TestNameOf<EnterCase>);

TEST_F(DialogKeys, EnterMessageOrder)
{
    HWND dialog = MakeDialog();
    HWND c = GetDlgItem(dialog, 13);
    SetFocus(c);
    Pump(dialog);
    RecordWindow(c);
    log.Name(dialog, "dialog");
    log.Name(c, "C");
    log.Clear();
    Key(dialog, VK_RETURN);
    EXPECT_THAT(log.Trace(), ElementsAre("C:WM_GETDLGCODE", "dialog:WM_COMMAND", "C:WM_KEYUP"));
    // lParam carries the clicked control's handle, so the command is tied to C.
    EXPECT_EQ(reinterpret_cast<HWND>(log.Of(WM_COMMAND).front().lParam), c);
    DestroyWindow(dialog);
}

TEST_F(DialogKeys, EscapeSendsIdcancelAndTheCloseBoxPostsIt)
{
    HWND dialog = MakeDialog();
    log.Clear();
    Key(dialog, VK_ESCAPE);
    // Escape sends IDCANCEL, id 2, synchronously.
    EXPECT_THAT(Commands(), ElementsAre("2:0"));
    log.Clear();
    SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(Commands().empty()) << "posted, not sent";
    Pump(dialog);
    EXPECT_THAT(Commands(), ElementsAre("2:0"));
    // The dialog is expected to remain, because neither message closes it by itself.
    EXPECT_TRUE(IsWindow(dialog)) << "only the dialog procedure ends a dialog";
    DestroyWindow(dialog);
}

TEST_F(DialogKeys, FocusComesBackToTheSameControlAfterAnotherWindowWasActive)
{
    HWND dialog = MakeDialog();
    SetFocus(GetDlgItem(dialog, 13));
    HWND other = CreateTopLevel(400, 300, 50, 50);
    SetActiveWindow(other);
    EXPECT_EQ(GetFocus(), other);
    SetActiveWindow(dialog);
    // The dialog remembers which control had the focus and gives it back when it is activated
    // again.
    EXPECT_EQ(FocusId(), 13);
    DestroyWindow(other);
    DestroyWindow(dialog);
}

TEST_F(DialogKeys, NextAndGroupItemCallsOnTheirOwn)
{
    HWND dialog = MakeDialog();
    auto id = [](HWND h) { return GetDlgCtrlID(h); };
    // A null start with FALSE gives the first tab stop. With TRUE it steps back and wraps to the
    // last one, E.
    EXPECT_EQ(id(GetNextDlgTabItem(dialog, nullptr, FALSE)), 11);
    EXPECT_EQ(id(GetNextDlgTabItem(dialog, nullptr, TRUE)), 15);
    EXPECT_EQ(id(GetNextDlgTabItem(dialog, GetDlgItem(dialog, 15), FALSE)), 11);
    // The group search returns the label as well, while the arrow-key test above skips over it.
    EXPECT_EQ(id(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, 14), FALSE)), 10);
    EXPECT_EQ(id(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, 10), TRUE)), 14);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, 15), FALSE), GetDlgItem(dialog, 15))
        << "alone in its group";
    // A handle that is expected to name no window gives null.
    EXPECT_EQ(GetNextDlgTabItem(reinterpret_cast<HWND>(0x1234), nullptr, FALSE), nullptr);
    DestroyWindow(dialog);
}

} // namespace
