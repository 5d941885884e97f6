// Buttons driven through real input: a click on a push button, pressing and
// leaving, Space, the automatic check box, which styles report a double
// click, the repaint of a push button the focus leaves, and the owner-drawn
// button's WM_DRAWITEM actions and states with its click and double-click
// notices.
#include "dialog_test.h"
#include "test_names.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace orva::test;
using ::testing::ElementsAre;

namespace
{

// The dialog's style: a visible popup that carries a font.
constexpr DWORD kPopup = DS_SETFONT | WS_POPUP | WS_VISIBLE;
// Ids of the button under test and of the plain push button; the expected commands spell kButton
// as 20.
constexpr int kButton = 20;
constexpr int kOther = 21;

// Dialog tests on a button under test with a plain push button below it, both reached through host
// input.
class Buttons : public DialogTest
{
protected:
    // A 120x60 dialog with the button under test, given its style, above a plain push button, both
    // tab stops; pumped so its first messages have run before the test starts.
    HWND MakeDialog(DWORD buttonStyle)
    {
        DialogTemplate t(kPopup, 0, 0, 120, 60);
        t.Item(DialogTemplate::kButton, "Go", kButton, buttonStyle | WS_TABSTOP | WS_VISIBLE, 10,
               10, 50, 14)
            .Item(DialogTemplate::kButton, "Other", kOther, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
                  10, 30, 50, 14);
        HWND dialog = Create(t);
        Pump(dialog);
        return dialog;
    }

    // The notices the dialog got, as "id:code".
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> out;
        for (const LoggedMessage& m : log.Of(WM_COMMAND))
            out.push_back(std::to_string(LOWORD(m.wParam)) + ":" +
                          std::to_string(HIWORD(m.wParam)));
        return out;
    }

    // The control's centre in screen coordinates, moved dx pixels to the right.
    POINT Inside(HWND control, int dx = 0) const
    {
        POINT p = CentreOf(control);
        p.x += dx;
        return p;
    }
};

TEST_F(Buttons, ClickOnAPushButtonFocusesCapturesAndNotifiesOnRelease)
{
    HWND dialog = MakeDialog(BS_PUSHBUTTON);
    HWND button = GetDlgItem(dialog, kButton);
    RecordWindow(button);
    log.Name(button, "button");
    log.Name(dialog, "dialog");
    // Messages that come with any mouse move or paint are ignored, BM_GETSTATE included since the
    // test sends it, so the trace holds only the order checked below.
    for (UINT noisy : std::initializer_list<UINT>{
             WM_SETCURSOR, WM_NCHITTEST, WM_MOUSEMOVE, WM_GETDLGCODE, WM_CTLCOLORBTN, WM_PAINT,
             WM_ERASEBKGND, WM_NCPAINT, WM_CTLCOLORDLG, WM_MOUSEACTIVATE, UINT{BM_GETSTATE}})
        log.Ignore(noisy);
    log.Clear();
    const POINT p = Inside(button);
    host.Press({p.x, p.y});
    Pump(dialog);
    // BST_PUSHED while the button is held down with the mouse still inside it.
    EXPECT_NE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_EQ(GetCapture(), button);
    host.Release({p.x, p.y});
    Pump(dialog);
    // The press focuses the button, which then takes the default look; the release ends the
    // capture before the dialog gets the notice.
    EXPECT_THAT(log.Trace(),
                ElementsAre("button:WM_LBUTTONDOWN", "dialog:WM_KILLFOCUS", "button:WM_SETFOCUS",
                            "button:0x00F4", "button:WM_STYLECHANGING", "button:WM_STYLECHANGED",
                            "button:WM_LBUTTONUP", "button:WM_CAPTURECHANGED", "dialog:WM_COMMAND"))
        << "0x00F4: BM_SETSTYLE, the focused push button taking the default look";
    EXPECT_THAT(Commands(), ElementsAre("20:0"));
    EXPECT_EQ(reinterpret_cast<HWND>(log.Of(WM_COMMAND).front().lParam), button);
    EXPECT_EQ(GetCapture(), nullptr);
    // Only the focus bit remains: no longer pushed, and a push button has no check.
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), BST_FOCUS);
    DestroyWindow(dialog);
}

TEST_F(Buttons, ReleasingOutsideTheButtonClicksNothing)
{
    HWND dialog = MakeDialog(BS_PUSHBUTTON);
    HWND button = GetDlgItem(dialog, kButton);
    const POINT in = Inside(button);
    RECT r;
    GetWindowRect(button, &r);
    // Five pixels past the button's right edge at the same height, so the mouse is outside it.
    const orva::host::Point out{r.right + 5, in.y};
    host.Press({in.x, in.y});
    host.MoveMouse(out);
    Pump(dialog);
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "up while outside";
    host.MoveMouse({in.x, in.y});
    Pump(dialog);
    EXPECT_NE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "down again inside";
    host.MoveMouse(out);
    // Released outside, so the press ends with no BN_CLICKED, though the button was pushed again
    // in between.
    host.Release(out);
    Pump(dialog);
    EXPECT_TRUE(Commands().empty());
    DestroyWindow(dialog);
}

// A button style, the commands its parent gets ("id:code"; 0 is BN_CLICKED,
// 5 BN_DOUBLECLICKED) and its check state afterwards.
struct ButtonCase
{
    const char* name;
    DWORD style;
    std::vector<std::string> commands;
    UINT checkAfter;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const ButtonCase& c, std::ostream* out)
{
    *out << c.name;
}

// Runs the Space test for each button kind below.
class ButtonSpace : public Buttons, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(ButtonSpace, SpaceOnTheFocusedButtonClicksIt)
{
    const ButtonCase c = GetParam();
    HWND dialog = MakeDialog(c.style);
    HWND button = GetDlgItem(dialog, kButton);
    // Space acts on the focused control, so the button takes the focus first.
    SetFocus(button);
    log.Clear();
    host.KeyDown(VK_SPACE);
    Pump(dialog);
    EXPECT_NE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_TRUE(Commands().empty()) << "nothing until the key comes up";
    host.KeyUp(VK_SPACE);
    Pump(dialog);
    EXPECT_EQ(Commands(), c.commands);
    // Only the automatic check box changes its own check on the click; the plain check box
    // notifies but stays unchecked.
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.checkAfter));
    DestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ButtonSpace,
    ::testing::Values(ButtonCase{"Push", BS_PUSHBUTTON, {"20:0"}, BST_UNCHECKED},
                      ButtonCase{"AutoCheckBox", BS_AUTOCHECKBOX, {"20:0"}, BST_CHECKED},
                      ButtonCase{"PlainCheckBox", BS_CHECKBOX, {"20:0"}, BST_UNCHECKED}),
    orva::test::TestNameOf<ButtonCase>);

TEST_F(Buttons, AutomaticCheckBoxTogglesOnEachClickAndAnswersTheCheckCalls)
{
    HWND dialog = MakeDialog(BS_AUTOCHECKBOX);
    HWND box = GetDlgItem(dialog, kButton);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kButton), BST_UNCHECKED);
    Click(dialog, box);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kButton), BST_CHECKED);
    // Moved 1000 on so the next click is a click of its own, not the second half of a double
    // click.
    host.AdvanceClock(1000); // no double click
    Click(dialog, box);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kButton), BST_UNCHECKED);
    // CheckDlgButton changes the check directly; the commands checked below still come only from
    // the two clicks.
    EXPECT_TRUE(CheckDlgButton(dialog, kButton, BST_CHECKED));
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_THAT(Commands(), ElementsAre("20:0", "20:0")) << "BM_SETCHECK notifies nobody";
    EXPECT_EQ(SendDlgItemMessageA(dialog, kOther, BM_GETCHECK, 0, 0), 0) << "push buttons";
    DestroyWindow(dialog);
}

// Runs the double-click test for each style below.
class ButtonDoubleClick : public Buttons, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(ButtonDoubleClick, OnlyTheDocumentedStylesReportTheSecondClickAsADoubleClick)
{
    const ButtonCase c = GetParam();
    HWND dialog = MakeDialog(c.style);
    HWND button = GetDlgItem(dialog, kButton);
    log.Clear();
    const POINT p = Inside(button);
    // Two clicks close enough in time and place for a double click; what the parent hears depends
    // on the style.
    host.DoubleClick({p.x, p.y});
    Pump(dialog);
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.checkAfter));
    DestroyWindow(dialog);
}

// Push buttons and automatic check boxes without BS_NOTIFY report a double click as two clicks.
const std::vector<std::string> kTwoClicks{"20:0", "20:0"};
// Radio, user and owner-drawn buttons report the second click as BN_DOUBLECLICKED (5), even
// without BS_NOTIFY.
const std::vector<std::string> kClickThenDouble{"20:0", "20:5"};
// BS_NOTIFY also tells of the focus the first click brings (BN_SETFOCUS, 6).
const std::vector<std::string> kFocusClickThenDouble{"20:6", "20:0", "20:5"};

// The automatic check box toggles twice and ends unchecked; the automatic radio button ends
// checked either way.
INSTANTIATE_TEST_SUITE_P(
    Styles, ButtonDoubleClick,
    ::testing::Values(ButtonCase{"Push", BS_PUSHBUTTON, kTwoClicks, BST_UNCHECKED},
                      ButtonCase{"PushNotify", BS_PUSHBUTTON | BS_NOTIFY, kFocusClickThenDouble,
                                 BST_UNCHECKED},
                      ButtonCase{"AutoCheckBox", BS_AUTOCHECKBOX, kTwoClicks, BST_UNCHECKED},
                      ButtonCase{"Radio", BS_RADIOBUTTON, kClickThenDouble, BST_UNCHECKED},
                      ButtonCase{"AutoRadio", BS_AUTORADIOBUTTON, kTwoClicks, BST_CHECKED},
                      ButtonCase{"AutoRadioNotify", BS_AUTORADIOBUTTON | BS_NOTIFY,
                                 kFocusClickThenDouble, BST_CHECKED},
                      ButtonCase{"UserButton", BS_USERBUTTON, kClickThenDouble, BST_UNCHECKED},
                      ButtonCase{"OwnerDrawn", BS_OWNERDRAW, kClickThenDouble, BST_UNCHECKED}),
    orva::test::TestNameOf<ButtonCase>);

TEST_F(Buttons, APushButtonRepaintsWholeAfterLosingTheFocus)
{
    HWND dialog = MakeDialog(BS_PUSHBUTTON);
    HWND button = GetDlgItem(dialog, kButton);
    SetFocus(button);
    Pump(dialog);
    RecordWindow(button);
    log.Name(button, "button");
    log.Clear();
    // Tab moves the focus from the button to the other push button.
    Key(dialog, VK_TAB);
    const auto trace = log.Trace();
    // The paint counts only if it comes after the focus left.
    const auto lost = std::find(trace.begin(), trace.end(), "button:WM_KILLFOCUS");
    ASSERT_NE(lost, trace.end());
    EXPECT_NE(std::find(lost, trace.end(), "button:WM_PAINT"), trace.end());
    DestroyWindow(dialog);
}

// What the owner was asked to draw: "action/state" in ODA_ and ODS_ bits.
std::vector<std::string> Drawn(const std::vector<DRAWITEMSTRUCT>& items)
{
    std::vector<std::string> out;
    for (const DRAWITEMSTRUCT& d : items)
        out.push_back(std::to_string(d.itemAction) + "/" + std::to_string(d.itemState));
    return out;
}

class OwnerDrawn : public Buttons
{
protected:
    // Handles WM_DRAWITEM for every recorded window: each request must be for kButton, carry a DC
    // of the button itself and cover its whole client area, and is kept in items in arrival order.
    // Other messages get nullopt, so this handler answers only WM_DRAWITEM.
    void SetUp() override
    {
        log.HandleAll(
            [this](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT>
            {
                if (message != WM_DRAWITEM)
                    return std::nullopt;
                const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
                EXPECT_EQ(d->CtlType, static_cast<UINT>(ODT_BUTTON));
                EXPECT_EQ(d->CtlID, static_cast<UINT>(kButton));
                EXPECT_NE(d->hDC, nullptr);
                EXPECT_EQ(WindowFromDC(d->hDC), d->hwndItem);
                RECT client;
                GetClientRect(d->hwndItem, &client);
                EXPECT_TRUE(EqualRect(&client, &d->rcItem));
                items.push_back(*d);
                // TRUE tells the button its owner drew the item.
                return TRUE;
            });
    }
    // Each DRAWITEMSTRUCT received, copied in order; tests clear it before the step they check.
    std::vector<DRAWITEMSTRUCT> items;
};

TEST_F(OwnerDrawn, PaintingAndDisablingAskForTheWholeItem)
{
    HWND dialog = MakeDialog(BS_OWNERDRAW);
    // The dialog's first paint already asked for the whole button, with no state bits.
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(items.front().itemState, 0u);
    // With the focus elsewhere, only WM_ENABLE can repaint the button.
    SetFocus(GetDlgItem(dialog, kOther));
    Pump(dialog);
    items.clear();
    // Disabling the button repaints it, asking for the whole item with ODS_DISABLED as its only
    // state.
    EnableWindow(GetDlgItem(dialog, kButton), FALSE);
    Pump(dialog);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(items.back().itemState, static_cast<UINT>(ODS_DISABLED));
    DestroyWindow(dialog);
}

TEST_F(OwnerDrawn, DoubleClickDrawsFocusAndSelectionAndNotifiesClickThenDoubleClick)
{
    HWND dialog = MakeDialog(BS_OWNERDRAW);
    HWND button = GetDlgItem(dialog, kButton);
    items.clear();
    log.Clear();
    const POINT p = Inside(button);
    host.DoubleClick({p.x, p.y});
    Pump(dialog);
    // Expected draws: the focus arriving, the press drawn selected and focused, then the release
    // drawn focused only.
    const std::string focus = std::to_string(ODA_FOCUS) + "/" + std::to_string(ODS_FOCUS);
    const std::string down =
        std::to_string(ODA_SELECT) + "/" + std::to_string(ODS_SELECTED | ODS_FOCUS);
    const std::string up = std::to_string(ODA_SELECT) + "/" + std::to_string(ODS_FOCUS);
    EXPECT_THAT(Drawn(items), ElementsAre(focus, down, up));
    EXPECT_THAT(Commands(), ElementsAre("20:0", "20:5")) << "BN_CLICKED, then BN_DOUBLECLICKED";
    DestroyWindow(dialog);
}

TEST_F(OwnerDrawn, ClicksFartherApartThanTheDoubleClickTimeAreTwoClicks)
{
    HWND dialog = MakeDialog(BS_OWNERDRAW);
    HWND button = GetDlgItem(dialog, kButton);
    log.Clear();
    Click(dialog, button);
    // One past the double-click time, so the second click is not paired with the first.
    host.AdvanceClock(GetDoubleClickTime() + 1);
    Click(dialog, button);
    EXPECT_THAT(Commands(), ElementsAre("20:0", "20:0"));
    DestroyWindow(dialog);
}

TEST_F(OwnerDrawn, LosingTheFocusDrawsTheFocusAction)
{
    HWND dialog = MakeDialog(BS_OWNERDRAW);
    SetFocus(GetDlgItem(dialog, kButton));
    items.clear();
    SetFocus(GetDlgItem(dialog, kOther));
    // A direct SetFocus draws only the focus action, with the focus bit cleared, unlike the Tab
    // cases below that also redraw the whole button.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].itemAction, static_cast<UINT>(ODA_FOCUS));
    EXPECT_EQ(items[0].itemState, 0u);
    DestroyWindow(dialog);
}

struct FocusLossCase
{
    const char* name;
    bool heldBySpace; // Space is down on the button when the focus goes
    // The draws expected, in order, as "action/state".
    std::vector<std::string> drawn;
};

void PrintTo(const FocusLossCase& c, std::ostream* out)
{
    *out << c.name;
}

// Runs the focus-loss test idle and with Space held.
class OwnerDrawnFocusLoss : public OwnerDrawn, public ::testing::WithParamInterface<FocusLossCase>
{
};

TEST_P(OwnerDrawnFocusLoss, TheFocusActionThenTheWholeButtonAndAPressIsReleased)
{
    const FocusLossCase& c = GetParam();
    HWND dialog = MakeDialog(BS_OWNERDRAW);
    HWND button = GetDlgItem(dialog, kButton);
    SetFocus(button);
    // Space held on the focused button pushes it before the focus moves.
    if (c.heldBySpace)
        host.KeyDown(VK_SPACE);
    Pump(dialog);
    items.clear();
    log.Clear();
    // Tab moves the focus to the other button while any press is still held.
    Key(dialog, VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kOther));
    // Held: the press is first drawn released, still focused, then the focus action and the whole
    // button follow; idle skips the first draw.
    EXPECT_EQ(Drawn(items), c.drawn);
    // Neither pushed nor focused once the focus has gone, even while Space is still down.
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0) & (BST_PUSHED | BST_FOCUS), 0);
    if (c.heldBySpace)
        host.KeyUp(VK_SPACE);
    Pump(dialog);
    EXPECT_TRUE(Commands().empty()) << "a press the focus left is no click";
    DestroyWindow(dialog);
}

// Builds the same "action/state" string Drawn makes.
std::string Item(UINT action, UINT state)
{
    return std::to_string(action) + "/" + std::to_string(state);
}

// No prefix for these instances; they take their names from TestNameOf.
INSTANTIATE_TEST_SUITE_P(
    , OwnerDrawnFocusLoss,
    ::testing::Values(FocusLossCase{"Idle", false, {Item(ODA_FOCUS, 0), Item(ODA_DRAWENTIRE, 0)}},
                      FocusLossCase{"HeldBySpace",
                                    true,
                                    {Item(ODA_SELECT, ODS_FOCUS), Item(ODA_FOCUS, 0),
                                     Item(ODA_DRAWENTIRE, 0)}}),
    orva::test::TestNameOf<FocusLossCase>);

} // namespace
