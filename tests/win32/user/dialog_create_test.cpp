// Creating dialogs from templates: the messages of creation, dialog units from
// the template font, where the dialog and its controls stand, first focus,
// the program's own templates, templates that must be refused, and controls
// left out with DS_NOFAILCREATE.
#include "dialog_test.h"
#include "test_names.h"

#include "user/dialogs/dialogs.h"
#include "user/core/window_system.h"

#include "resource.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>

using namespace orva::test;

namespace
{

// Fixture for the tests that build dialogs from templates; it adds nothing to DialogTest, so its
// log, Create and Proc come from there.
class DialogCreate : public DialogTest
{
};

constexpr DWORD kPopup = DS_SETFONT | WS_POPUP | WS_VISIBLE;

// Converts a point size to pixels at 96 per inch and rounds to nearest by adding half of 72 first:
// 8 points gives (768 + 36) / 72 = 11, and 12 points gives (1152 + 36) / 72 = 16.
int MulDivRound(int pointSize)
{
    return (pointSize * 96 + 36) / 72;
}

// The base units measured independently of the dialog manager.
SIZE Measure(int pointSize)
{
    // A negative height asks for that character height rather than cell height; a point size of 0
    // or less makes no font, so the stock system font is measured instead.
    HFONT font = pointSize > 0
                     ? CreateFontA(-MulDivRound(pointSize), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif")
                     : nullptr;
    HDC hdc = GetDC(nullptr);
    // The previous object is kept so it can be selected back before the DC is released and the
    // font deleted.
    HGDIOBJ old = SelectObject(hdc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    SIZE extent{};
    GetTextExtentPoint32A(hdc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &extent);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    if (font != nullptr)
        DeleteObject(font);
    // The base width is the mean width of the 52 letters, rounded to nearest: an extent of 286
    // gives 5.5, which rounds to 6. The base height is the font's full cell height.
    const double average = extent.cx / 52.0;
    return {static_cast<LONG>(average + 0.5), tm.tmHeight};
}

// MulDiv for the positive values of these tests.
int Scale(int value, int numerator, int denominator)
{
    // Adding half the denominator rounds to nearest: Scale(11, 6, 4) = (66 + 2) / 4 = 17. There is
    // no overflow guard, so the product must fit in an int.
    return (value * numerator + denominator / 2) / denominator;
}

// Gives a control's rectangle in the dialog's client coordinates.
RECT InClient(HWND dialog, HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    // A RECT is laid out as two POINTs, so one call maps both corners from the screen into the
    // dialog's client area.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST_F(DialogCreate, SetFontReachesTheDialogBeforeItsControlsAndInitDialogComesLast)
{
    DialogTemplate t(kPopup, 0, 0, 100, 60);
    t.Item(DialogTemplate::kStatic, "Label", 10, SS_LEFT | WS_VISIBLE, 4, 4, 40, 8)
        .Item(DialogTemplate::kButton, "OK", IDOK, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 4, 20,
              40, 14);
    // Stays null if no child window exists when WM_SETFONT reaches the dialog, which shows that
    // the font is set before any control is made.
    HWND controlsAtSetFont = nullptr;
    log.HandleAll(
        [&](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT>
        {
            if (message == WM_SETFONT)
                controlsAtSetFont = GetWindow(dialog, GW_CHILD);
            return std::nullopt;
        });
    // The last argument comes back as WM_INITDIALOG's lParam, which is checked below.
    HWND dialog = Create(t, nullptr, 1234);
    ASSERT_NE(dialog, nullptr);
    const auto messages = MessageNames(log.Messages(dialog));
    const auto setFont = std::find(messages.begin(), messages.end(), "WM_SETFONT");
    const auto init = std::find(messages.begin(), messages.end(), "WM_INITDIALOG");
    ASSERT_NE(setFont, messages.end());
    ASSERT_NE(init, messages.end());
    EXPECT_LT(setFont, init);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "WM_CREATE"), 0)
        << "the dialog procedure is installed after the window is made";
    EXPECT_EQ(controlsAtSetFont, nullptr);

    const auto initDialog = log.Of(WM_INITDIALOG).front();
    HWND ok = GetDlgItem(dialog, IDOK);
    // The static has no WS_TABSTOP, so OK is the first tab stop and is expected as wParam.
    EXPECT_EQ(reinterpret_cast<HWND>(initDialog.wParam), ok) << "the first tab stop";
    EXPECT_EQ(initDialog.lParam, 1234);

    const auto font = SendMessageA(dialog, WM_GETFONT, 0, 0);
    EXPECT_NE(font, 0);
    // The dialog's font is shared with every control, so both handles must equal the dialog's own.
    EXPECT_EQ(SendMessageA(ok, WM_GETFONT, 0, 0), font);
    EXPECT_EQ(SendDlgItemMessageA(dialog, 10, WM_GETFONT, 0, 0), font);
    EXPECT_TRUE(IsWindowVisible(dialog));
    DestroyWindow(dialog);
}

TEST_F(DialogCreate, ControlsKeepTemplateOrderIdsTextsAndStyles)
{
    DialogTemplate t(kPopup, 0, 0, 100, 60);
    t.Item(DialogTemplate::kStatic, "First", 10, SS_CENTER | WS_GROUP | WS_VISIBLE, 4, 4, 40, 8)
        .Item(DialogTemplate::kButton, "Second", 11, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 4,
              20, 40, 10)
        .Item(DialogTemplate::kButton, "Third", 12, BS_PUSHBUTTON | WS_VISIBLE, 4, 34, 40, 14);
    HWND dialog = Create(t);
    ASSERT_NE(dialog, nullptr);
    std::vector<int> ids;
    // Children are walked in Z order, and this order must match the order of the template items.
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        ids.push_back(GetDlgCtrlID(c));
    EXPECT_THAT(ids, ::testing::ElementsAre(10, 11, 12));
    char text[32];
    GetDlgItemTextA(dialog, 11, text, sizeof text);
    EXPECT_STREQ(text, "Second");
    char className[32];
    GetClassNameA(GetDlgItem(dialog, 11), className, sizeof className);
    EXPECT_STREQ(className, "Button");
    GetClassNameA(dialog, className, sizeof className);
    EXPECT_STREQ(className, "#32770");
    const auto style = static_cast<DWORD>(GetWindowLongA(GetDlgItem(dialog, 10), GWL_STYLE));
    // Only the child, group and static type bits are compared, so any other bits the dialog
    // manager adds do not affect the check.
    EXPECT_EQ(style & (WS_CHILD | WS_GROUP | SS_TYPEMASK),
              static_cast<DWORD>(WS_CHILD | WS_GROUP | SS_CENTER));
    // Controls created by the dialog manager are expected to carry WS_EX_NOPARENTNOTIFY.
    EXPECT_NE(GetWindowLongA(GetDlgItem(dialog, 12), GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY, 0);
    DestroyWindow(dialog);
}

TEST_F(DialogCreate, ABorderedControlHasTheSunkenClientEdgeOfTheThreeDimensionalLook)
{
    DialogTemplate t(kPopup, 0, 0, 100, 40);
    t.Item(DialogTemplate::kStatic, "Framed", 10, SS_CENTER | SS_SUNKEN | WS_BORDER | WS_VISIBLE, 4,
           4, 60, 10)
        .Item(DialogTemplate::kStatic, "Plain", 11, SS_CENTER | WS_VISIBLE, 4, 20, 60, 10);
    HWND dialog = Create(t);
    ASSERT_NE(dialog, nullptr);
    HWND framed = GetDlgItem(dialog, 10);
    // Inside a dialog, WS_BORDER is taken away and replaced by the two extended edges checked
    // below.
    EXPECT_EQ(GetWindowLongA(framed, GWL_STYLE) & WS_BORDER, 0);
    const auto ex = static_cast<DWORD>(GetWindowLongA(framed, GWL_EXSTYLE));
    EXPECT_EQ(ex & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE),
              static_cast<DWORD>(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    RECT window, client;
    GetWindowRect(framed, &window);
    GetClientRect(framed, &client);
    // The two edges together take three pixels on each side, so the window is six pixels wider
    // than its client area.
    EXPECT_EQ(window.right - window.left - client.right, 2 * 3)
        << "a static edge and a client edge";
    EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, 11), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);

    // Outside a dialog the border stays the flat line it asks for.
    HWND alone = CreateWindowExA(0, "Static", "Alone", WS_CHILD | WS_BORDER, 0, 0, 40, 10, dialog,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(alone, nullptr);
    EXPECT_NE(GetWindowLongA(alone, GWL_STYLE) & WS_BORDER, 0);
    EXPECT_EQ(GetWindowLongA(alone, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    DestroyWindow(dialog);
}

struct UnitsCase
{
    const char* name;
    // The case name is printed in place of the whole struct, so the test names read 8pt, 12pt and
    // system.
    int pointSize; // 0: no DS_SETFONT, the system font
};

void PrintTo(const UnitsCase& c, std::ostream* out)
{
    *out << c.name;
}

class DialogUnits : public DialogCreate, public ::testing::WithParamInterface<UnitsCase>
{
};

TEST_P(DialogUnits, DialogAndControlRectanglesComeFromTheFontsBaseUnits)
{
    const UnitsCase c = GetParam();
    const SIZE units = Measure(c.pointSize);
    // A point size of 0 leaves out DS_SETFONT, so the dialog uses the system font, and Measure(0)
    // measures that same font.
    DialogTemplate t(c.pointSize > 0 ? kPopup : WS_POPUP | WS_VISIBLE, 0, 0, 150, 90, "Units",
                     static_cast<WORD>(c.pointSize));
    t.Item(DialogTemplate::kButton, "B", 1, BS_PUSHBUTTON | WS_VISIBLE, 11, 21, 41, 13);
    HWND dialog = Create(t);
    ASSERT_NE(dialog, nullptr);
    // Prints the measured units so a failure can be matched against the font that was in use.
    std::printf("[ %s ] base units %ld x %ld\n", c.name, static_cast<long>(units.cx),
                static_cast<long>(units.cy));

    // These are dialog units: right 52 = 11 + 41 and bottom 34 = 21 + 13. A horizontal unit is a
    // quarter of the base width and a vertical unit is an eighth of the base height. With units of
    // 6 x 13, left = 17 and top = (273 + 4) / 8 = 34.
    RECT mapped{11, 21, 52, 34};
    ASSERT_TRUE(MapDialogRect(dialog, &mapped));
    EXPECT_EQ(mapped.left, Scale(11, units.cx, 4));
    EXPECT_EQ(mapped.top, Scale(21, units.cy, 8));
    EXPECT_EQ(mapped.right, Scale(52, units.cx, 4));
    EXPECT_EQ(mapped.bottom, Scale(34, units.cy, 8));

    const RECT button = InClient(dialog, GetDlgItem(dialog, 1));
    EXPECT_EQ(button.left, Scale(11, units.cx, 4));
    EXPECT_EQ(button.top, Scale(21, units.cy, 8));
    // Width and height are scaled on their own rather than as the difference of scaled edges, so
    // rounding can make right differ from Scale(52, ...).
    EXPECT_EQ(button.right - button.left, Scale(41, units.cx, 4));
    EXPECT_EQ(button.bottom - button.top, Scale(13, units.cy, 8));

    RECT client;
    GetClientRect(dialog, &client);
    // The dialog's 150 x 90 dialog units become its client size, with the frame outside it.
    EXPECT_EQ(client.right, Scale(150, units.cx, 4));
    EXPECT_EQ(client.bottom, Scale(90, units.cy, 8));
    DestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(Fonts, DialogUnits,
                         ::testing::Values(UnitsCase{"8pt", 8}, UnitsCase{"12pt", 12},
                                           UnitsCase{"system", 0}),
                         orva::test::TestNameOf<UnitsCase>);

TEST_F(DialogCreate, GetDialogBaseUnitsMeasuresTheSystemFont)
{
    const SIZE units = Measure(0);
    const LONG both = GetDialogBaseUnits();
    // GetDialogBaseUnits packs the width into the low word and the height into the high word.
    EXPECT_EQ(LOWORD(both), units.cx);
    EXPECT_EQ(HIWORD(both), units.cy);
}

enum class Where
{
    Template, // at the template's position (kept on the screen)
    // Placed in the middle of the screen, whatever the template's position is.
    Centred,
    RightEdge, // pushed back inside the right edge of the screen
};

struct PlaceCase
{
    const char* name;
    DWORD style;
    // The template position, in dialog units.
    short x, y;
    // When true, the dialog gets a popup owner at ownerOrigin.
    bool owned;
    Where where;
};

void PrintTo(const PlaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class DialogPlace : public DialogCreate, public ::testing::WithParamInterface<PlaceCase>
{
};

TEST_P(DialogPlace, TheDialogStandsWhereItsTemplateSaysAndOnTheScreen)
{
    const PlaceCase c = GetParam();
    constexpr POINT ownerOrigin{200, 150};
    HWND owner = nullptr;
    // The owner has no caption or border, so its client origin is its window origin, 200, 150.
    if (c.owned)
        owner = CreateTopLevel(ownerOrigin.x, ownerOrigin.y, 300, 200, WS_POPUP | WS_VISIBLE);
    DialogTemplate t(kPopup | WS_CAPTION | DS_MODALFRAME | c.style, c.x, c.y, 100, 50);
    HWND dialog = Create(t, owner);
    ASSERT_NE(dialog, nullptr);
    RECT r;
    GetWindowRect(dialog, &r);
    // The expected size uses the 8-point base units that the kPopup template is measured with.
    const SIZE units = Measure(8);
    RECT frame{0, 0, Scale(100, units.cx, 4), Scale(50, units.cy, 8)};
    // This grows the client rectangle into the window rectangle, which makes frame.left and
    // frame.top negative by the frame's thickness.
    AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | DS_MODALFRAME, FALSE, WS_EX_DLGMODALFRAME);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    EXPECT_EQ(r.right - r.left, width);
    EXPECT_EQ(r.bottom - r.top, height);
    // The template position places the client area, so the negative frame offsets move it back to
    // the window's corner.
    int left = Scale(c.x, units.cx, 4) + frame.left;
    int top = Scale(c.y, units.cy, 8) + frame.top;
    // Without DS_ABSALIGN, an owned dialog's position is relative to the owner's client origin.
    // With DS_ABSALIGN it is taken as screen coordinates.
    if (c.owned && (c.style & DS_ABSALIGN) == 0)
    {
        left += ownerOrigin.x;
        top += ownerOrigin.y;
    }
    if (c.where == Where::Centred)
    {
        left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    else if (c.where == Where::RightEdge)
        left = GetSystemMetrics(SM_CXSCREEN) - width;
    // Clamping at zero covers the case at 0, 0: a negative left from the frame offset becomes 0.
    EXPECT_EQ(r.left, std::max(0, left));
    EXPECT_EQ(r.top, std::max(0, top));
    DestroyWindow(dialog);
    if (owner != nullptr)
        DestroyWindow(owner);
}

// A captioned frame lies above and left of the client area, so a dialog at
// 0, 0 is moved down and right to keep its caption on the screen.
INSTANTIATE_TEST_SUITE_P(
    Places, DialogPlace,
    ::testing::Values(PlaceCase{"TopLeftOfTheScreen", 0, 0, 0, false, Where::Template},
                      PlaceCase{"Centred", DS_CENTER, 40, 40, false, Where::Centred},
                      PlaceCase{"InTheOwnersClientArea", 0, 20, 16, true, Where::Template},
                      PlaceCase{"AbsoluteIgnoresTheOwner", DS_ABSALIGN, 20, 16, true,
                                Where::Template},
                      PlaceCase{"KeptInsideTheRightEdge", 0, 1000, 0, false, Where::RightEdge}),
    orva::test::TestNameOf<PlaceCase>);

TEST_F(DialogCreate, ProgramCalculatorTemplateStandsAtTheTopLeftWithClearFocused)
{
    // Builds the program's main template from this module's resources. Returning TRUE to
    // WM_INITDIALOG lets the dialog manager set the first focus, which is expected on IDC_CLEAR.
    HWND dialog = CreateDialogParamA(
        GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MAIN_DIALOG), nullptr,
        [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR
        { return message == WM_INITDIALOG ? TRUE : FALSE; },
        0);
    ASSERT_NE(dialog, nullptr);
    RECT r, client;
    GetWindowRect(dialog, &r);
    GetClientRect(dialog, &client);
    std::printf("calculator window %ld x %ld, client %ld x %ld\n", static_cast<long>(r.right),
                static_cast<long>(r.bottom), static_cast<long>(client.right),
                static_cast<long>(client.bottom));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    // Only a lower bound is checked, because the size depends on the font that is measured at run
    // time.
    EXPECT_GE(client.right, 650) << "the word strip runs to client x 649";
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_CLEAR));
    // A result of 0 lacks DC_HASDEFID, so the template names no default push button.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), 0) << "no default push button";
    for (int id : {IDC_RESULT, IDC_HOVER_TEXT, IDC_CLEAR, IDOK})
        EXPECT_NE(GetDlgItem(dialog, id), nullptr) << id;
    EXPECT_NE(GetWindowLongA(GetDlgItem(dialog, IDC_RESULT), GWL_EXSTYLE) & WS_EX_STATICEDGE, 0)
        << "SS_SUNKEN draws a static edge";
    DestroyWindow(dialog);
}

TEST_F(DialogCreate, ProgramAboutTemplateHasItsDefaultButtonAndEmblem)
{
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUTBOX),
                                     nullptr, &Proc, 0);
    ASSERT_NE(dialog, nullptr);
    // The high word DC_HASDEFID marks that a default id exists, and the low word is that id.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    HWND emblem = nullptr;
    // The walk keeps the last SS_BITMAP child it finds.
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        if ((GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
            emblem = c;
    ASSERT_NE(emblem, nullptr);
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessageA(emblem, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm{};
    GetObjectA(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 105);
    RECT client;
    GetClientRect(emblem, &client);
    // The control's client size follows the bitmap, not its size in the template.
    EXPECT_EQ(client.right, 105) << "a picture static takes its bitmap's size";
    EXPECT_EQ(client.bottom, 105);
    // The buffer starts as "x", so the empty result proves that text was actually written and that
    // the ordinal name did not become window text.
    char text[8] = "x";
    GetWindowTextA(emblem, text, sizeof text);
    EXPECT_STREQ(text, "");
    DestroyWindow(dialog);
}

TEST_F(DialogCreate, PictureStaticsLoadTheResourceTheirOrdinalNames)
{
    DialogTemplate t(kPopup, 0, 0, 100, 60);
    // Each picture names its image by resource ordinal instead of a text string; 4321 is expected
    // to match no resource.
    t.Picture(IDB_EMBLEM, 10, SS_BITMAP | WS_VISIBLE, 4, 4, 20, 20)
        .Picture(IDR_MAINFRAME, 11, SS_ICON | WS_VISIBLE, 50, 4, 20, 20)
        .Picture(4321, 12, SS_BITMAP | WS_VISIBLE, 4, 40, 20, 10);
    HWND dialog = Create(t);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(SendDlgItemMessageA(dialog, 10, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    EXPECT_NE(SendDlgItemMessageA(dialog, 11, STM_GETICON, 0, 0), 0);
    RECT icon;
    GetClientRect(GetDlgItem(dialog, 11), &icon);
    // An icon static is sized to the system icon width, whatever 20 dialog units come to.
    EXPECT_EQ(icon.right, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(SendDlgItemMessageA(dialog, 12, STM_GETIMAGE, IMAGE_BITMAP, 0), 0)
        << "a missing resource leaves the picture empty";
    DestroyWindow(dialog);
}

TEST_F(DialogCreate, InitDialogReturningFalseSetsNoFocus)
{
    DialogTemplate t(kPopup, 0, 0, 100, 60);
    t.Item(DialogTemplate::kButton, "OK", IDOK, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 4, 20, 40,
           14);
    // The test installs no WM_INITDIALOG handler, and it relies on the procedure then answering
    // FALSE, so no focus is set.
    HWND dialog = Create(t);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(GetFocus(), GetDlgItem(dialog, IDOK));
    DestroyWindow(dialog);
}

TEST_F(DialogCreate, InitDialogReturningTrueFocusesTheFirstEnabledVisibleTabStop)
{
    DialogTemplate t(kPopup, 0, 0, 100, 80);
    t.Item(DialogTemplate::kStatic, "Label", 10, SS_LEFT | WS_VISIBLE, 4, 4, 40, 8)
        .Item(DialogTemplate::kButton, "Off", 11,
              BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED | WS_VISIBLE, 4, 14, 40, 14)
        .Item(DialogTemplate::kButton, "Hidden", 12, BS_PUSHBUTTON | WS_TABSTOP, 4, 30, 40, 14)
        .Item(DialogTemplate::kButton, "Here", 13, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 4, 46,
              40, 10);
    log.HandleAll(
        [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT>
        { return message == WM_INITDIALOG ? std::optional<LRESULT>(TRUE) : std::nullopt; });
    // The label has no tab stop, B is disabled, and the hidden button is not visible, so the focus
    // goes to the check box with id 13.
    HWND dialog = Create(t);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 13));
    DestroyWindow(dialog);
}

TEST_F(DialogCreate, RefusedTemplatesReturnNullAndLeaveNoWindow)
{
    struct Case
    {
        const char* name;
        DialogTemplate t;
    };
    // Window count before any case runs; every failed creation must bring it back to this number,
    // so any window made partway must be destroyed.
    const std::size_t before = orva::user::LiveWindowCount();
    std::vector<Case> cases;
    cases.push_back({"unknown class", DialogTemplate(kPopup, 0, 0, 100, 60)});
    // Items are added after the case is pushed, so they go into the copy stored in the vector.
    cases.back().t.Item(DialogTemplate::kButton, "OK", 1, BS_PUSHBUTTON | WS_VISIBLE, 4, 4, 40, 14);
    cases.back().t.Item("NoSuchClass", "?", 2, WS_VISIBLE, 4, 20, 40, 14);
    cases.push_back({"dialog of absurd width", DialogTemplate(kPopup, 0, 0, 32000, 60)});
    cases.push_back({"dialog of negative height", DialogTemplate(kPopup, 0, 0, 100, -60)});
    cases.push_back({"control of absurd size", DialogTemplate(kPopup, 0, 0, 100, 60)});
    cases.back().t.Item(DialogTemplate::kStatic, "big", 1, SS_LEFT | WS_VISIBLE, 0, 0, 30000,
                        30000);
    for (const Case& c : cases)
    {
        // The same template is refused both modelessly, which gives null, and modally, which gives
        // -1.
        EXPECT_EQ(Create(c.t), nullptr) << c.name;
        EXPECT_EQ(
            DialogBoxIndirectParamA(GetModuleHandleA(nullptr), c.t.Pointer(), nullptr, &Proc, 0),
            -1)
            << c.name;
        EXPECT_EQ(orva::user::LiveWindowCount(), before) << c.name;
    }
}

TEST_F(DialogCreate, WithNoFailCreateAControlThatCannotBeMadeIsLeftOut)
{
    // With DS_NOFAILCREATE, a control whose class is unknown is skipped instead of refusing the
    // whole dialog.
    DialogTemplate t(kPopup | DS_NOFAILCREATE, 0, 0, 100, 60);
    t.Item(DialogTemplate::kButton, "OK", 1, BS_PUSHBUTTON | WS_VISIBLE, 4, 4, 40, 14)
        .Item("NoSuchClass", "?", 2, WS_VISIBLE, 4, 20, 40, 14)
        .Item(DialogTemplate::kStatic, "After", 3, SS_LEFT | WS_VISIBLE, 4, 36, 40, 8);
    HWND dialog = Create(t);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(GetDlgItem(dialog, 1), nullptr);
    EXPECT_EQ(GetDlgItem(dialog, 2), nullptr);
    EXPECT_NE(GetDlgItem(dialog, 3), nullptr) << "the controls after it are made";
    // The dialog is still fully set up: WM_INITDIALOG comes once, and the dialog is shown.
    EXPECT_EQ(log.Of(WM_INITDIALOG).size(), 1u);
    EXPECT_TRUE(IsWindowVisible(dialog));
    DestroyWindow(dialog);
}

TEST_F(DialogCreate, TruncatedTemplatesAreRefusedAtEveryLength)
{
    DialogTemplate t(kPopup, 0, 0, 100, 60);
    t.Item(DialogTemplate::kStatic, "Label", 10, SS_LEFT | WS_VISIBLE, 4, 4, 40, 8)
        .Item(DialogTemplate::kButton, "OK", IDOK, BS_PUSHBUTTON | WS_VISIBLE, 4, 20, 40, 14);
    // The whole template is valid, so each shorter prefix is fed to the parser directly.
    const std::vector<BYTE>& whole = t.Bytes();
    const std::size_t before = orva::user::LiveWindowCount();
    // Every length from 0 bytes up to one byte short must be refused.
    for (std::size_t length = 0; length < whole.size(); ++length)
    {
        std::vector<BYTE> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        HWND dialog = orva::user::dialogs::CreateFromTemplate(GetModuleHandleA(nullptr), cut,
                                                              nullptr, &Proc, 0);
        EXPECT_EQ(dialog, nullptr) << "cut at " << length;
        // A wrongly created dialog is destroyed so that it cannot spoil the window count for later
        // lengths.
        if (dialog != nullptr)
            DestroyWindow(dialog);
        EXPECT_EQ(orva::user::LiveWindowCount(), before) << "cut at " << length;
    }
}

} // namespace
