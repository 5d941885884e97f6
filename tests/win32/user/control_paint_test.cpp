// How the standard controls look: a small dialog with each control, released
// and with a push button held down, and the check boxes, radio buttons and
// group boxes enabled and disabled, against golden images; the parent's
// WM_CTLCOLORSTATIC brush behind a static; pictures set with STM_SETIMAGE.
// The fixture fails any test that leaves a GDI object behind.
#include "dialog_test.h"

#include <gmock/gmock.h>

using namespace orva::test;

namespace
{

constexpr DWORD kShown = WS_VISIBLE;
constexpr int kPush = 20;
// The face colour as Screen().at reports it, in 0xRRGGBB order. The same order is shown by
// 0xA9B4BA standing for RGB(169, 180, 186) further down.
constexpr std::uint32_t kFace = 0xC0C0C0;

class ControlPaint : public DialogTest
{
protected:
    // Builds a mix of text statics, push buttons, a check box and a disabled button, then checks
    // box 22. The check comes before the pump, so the first paint already shows it checked.
    HWND MakeDialog()
    {
        DialogTemplate t(DS_SETFONT | WS_POPUP | WS_VISIBLE, 0, 0, 150, 96);
        // "&&" appears as a single literal ampersand under prefix processing. The "Right" static
        // turns that processing off with SS_NOPREFIX.
        t.Item(DialogTemplate::kStatic, "Left && text", 10, SS_LEFT | kShown, 6, 4, 70, 8)
            .Item(DialogTemplate::kStatic, "Right", 11, SS_RIGHT | SS_NOPREFIX | kShown, 80, 4, 64,
                  8)
            .Item(DialogTemplate::kStatic, "Sunken", 12,
                  SS_CENTER | SS_CENTERIMAGE | SS_SUNKEN | WS_BORDER | kShown, 6, 16, 70, 12)
            .Item(DialogTemplate::kButton, "Push", kPush, BS_PUSHBUTTON | WS_TABSTOP | kShown, 6,
                  34, 50, 14)
            .Item(DialogTemplate::kButton, "Default", 21, BS_DEFPUSHBUTTON | WS_TABSTOP | kShown,
                  62, 34, 50, 14)
            .Item(DialogTemplate::kButton, "Check", 22, BS_AUTOCHECKBOX | WS_TABSTOP | kShown, 6,
                  54, 50, 10)
            .Item(DialogTemplate::kButton, "Off", 23,
                  BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED | kShown, 6, 70, 50, 14);
        HWND dialog = Create(t);
        CheckDlgButton(dialog, 22, BST_CHECKED);
        Pump(dialog);
        return dialog;
    }
};

TEST_F(ControlPaint, EachControlReleasedAndPressed)
{
    HWND dialog = MakeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(MatchesGolden(Capture(dialog), "tests/win32/user/golden/controls_released.png"));

    const POINT p = CentreOf(GetDlgItem(dialog, kPush));
    // Press sends only the button-down. The middle golden is therefore taken while the button is
    // held, and Release follows separately.
    host.Press({p.x, p.y});
    Pump(dialog);
    EXPECT_TRUE(MatchesGolden(Capture(dialog), "tests/win32/user/golden/controls_pressed.png"))
        << "held down: pressed, focused and drawn as the default button";
    host.Release({p.x, p.y});
    Pump(dialog);
    // The release over the button completes the press; the third golden shows the state that
    // remains afterwards.
    EXPECT_TRUE(MatchesGolden(Capture(dialog), "tests/win32/user/golden/controls_focused.png"))
        << "released: focused and still the default button";
    DestroyWindow(dialog);
}

TEST_F(ControlPaint, CheckBoxesRadioButtonsAndGroupBoxesEnabledAndDisabled)
{
    constexpr int kLeftText = 31;
    DialogTemplate t(DS_SETFONT | WS_POPUP | WS_VISIBLE, 0, 0, 150, 96);
    t.Item(DialogTemplate::kButton, "Group", 30, BS_GROUPBOX | kShown, 4, 2, 142, 40)
        .Item(DialogTemplate::kButton, "Left text", kLeftText,
              BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP | kShown, 10, 13, 60, 10)
        .Item(DialogTemplate::kButton, "Radio", 32, BS_AUTORADIOBUTTON | kShown, 80, 13, 50, 10)
        .Item(DialogTemplate::kButton, "Third", 33, BS_AUTO3STATE | kShown, 10, 27, 60, 10)
        .Item(DialogTemplate::kButton, "Off group", 34, BS_GROUPBOX | WS_DISABLED | kShown, 4, 46,
              142, 46)
        .Item(DialogTemplate::kButton, "Off check", 35, BS_AUTOCHECKBOX | WS_DISABLED | kShown, 10,
              57, 60, 10)
        .Item(DialogTemplate::kButton, "Off radio", 36, BS_RADIOBUTTON | WS_DISABLED | kShown, 80,
              57, 50, 10)
        .Item(DialogTemplate::kButton, "Off third", 37, BS_AUTO3STATE | WS_DISABLED | kShown, 10,
              73, 60, 10);
    HWND dialog = Create(t);
    ASSERT_NE(dialog, nullptr);
    // Checks the left-text box, the radio button and the two disabled boxes. Only the two
    // three-state buttons are given BST_INDETERMINATE below.
    for (int id : {kLeftText, 32, 35, 36})
        CheckDlgButton(dialog, id, BST_CHECKED);
    CheckDlgButton(dialog, 33, BST_INDETERMINATE);
    CheckDlgButton(dialog, 37, BST_INDETERMINATE);
    // With lParam TRUE, wParam is the control to focus rather than a next/previous flag. The focus
    // rectangle therefore lands on the left-text box in the golden.
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, kLeftText)),
                 TRUE);
    Pump(dialog);
    EXPECT_TRUE(MatchesGolden(Capture(dialog), "tests/win32/user/golden/controls_boxes.png"))
        << "checked, indeterminate and focused boxes; greyed captions when disabled";
    DestroyWindow(dialog);
}

TEST_F(ControlPaint, TheParentsStaticBrushFillsBehindTheText)
{
    HBRUSH brush = CreateSolidBrush(RGB(169, 180, 186));
    // The handler answers only WM_CTLCOLORSTATIC; for every other message it returns nullopt.
    log.HandleAll(
        [brush](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT>
        {
            if (message != WM_CTLCOLORSTATIC)
                return std::nullopt;
            // A transparent background mode stops the text from painting its own background box,
            // so the returned brush shows behind the glyphs too.
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(brush);
        });
    HWND dialog = MakeDialog();
    HWND label = GetDlgItem(dialog, 10);
    RECT r;
    GetWindowRect(label, &r);
    // Rectangles exclude right and bottom, so (right-1, bottom-1) is the label's last pixel. It is
    // expected to carry the brush colour: RGB(169, 180, 186) reads back as 0xA9B4BA.
    EXPECT_EQ(Screen().at(r.right - 1, r.bottom - 1), 0xA9B4BAu);
    RECT d;
    GetWindowRect(dialog, &d);
    // Two pixels in from the dialog's corner, inside its border, the face colour remains.
    EXPECT_EQ(Screen().at(d.right - 2, d.bottom - 2), kFace) << "the dialog keeps its own brush";
    DestroyWindow(dialog);
    // The brush outlives the dialog because the handler hands it out whenever a static paints.
    DeleteObject(brush);
}

TEST_F(ControlPaint, PictureStaticsShowTheirBitmapAtTheCornerOrCentred)
{
    DialogTemplate t(DS_SETFONT | WS_POPUP | WS_VISIBLE, 0, 0, 100, 60);
    t.Item(DialogTemplate::kStatic, "", 10, SS_BITMAP | kShown, 4, 4, 40, 40)
        .Item(DialogTemplate::kStatic, "", 11, SS_BITMAP | SS_CENTERIMAGE | kShown, 50, 4, 40, 40);
    HWND dialog = Create(t);
    HDC screen = GetDC(nullptr);
    // Compatible with the screen, so it takes the screen's colour format; 6 wide by 4 high.
    HBITMAP red = CreateCompatibleBitmap(screen, 6, 4);
    ReleaseDC(nullptr, screen);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, red);
    RECT all{0, 0, 6, 4};
    HBRUSH fill = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(memory, &all, fill);
    DeleteObject(fill);
    // The bitmap is deselected and its memory DC deleted before the bitmap goes to the statics. A
    // bitmap can be selected into only one DC at a time.
    SelectObject(memory, old);
    DeleteDC(memory);

    HWND corner = GetDlgItem(dialog, 10);
    HWND centred = GetDlgItem(dialog, 11);
    // No image was set before, so the reply is 0.
    EXPECT_EQ(SendMessageA(corner, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(red)), 0);
    SendMessageA(centred, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(red));
    Pump(dialog);
    RECT r;
    GetClientRect(corner, &r);
    // Without SS_CENTERIMAGE, the picture static shrinks its client area to the 6×4 bitmap.
    EXPECT_EQ(r.right, 6) << "sized to the bitmap";
    EXPECT_EQ(r.bottom, 4);
    RECT c;
    GetClientRect(centred, &c);
    EXPECT_GT(c.right, 6) << "SS_CENTERIMAGE keeps its size";
    POINT o{0, 0};
    ClientToScreen(centred, &o);
    const auto screenshot = Screen();
    // The centred static keeps its 40-unit size. Its middle pixel is red, while its top-left
    // corner, outside the small bitmap, stays the face colour.
    EXPECT_EQ(screenshot.at(o.x + c.right / 2, o.y + c.bottom / 2), 0xFF0000u);
    EXPECT_EQ(screenshot.at(o.x, o.y), kFace);
    // Reuses o, reset to the origin, to find the corner static's top-left in screen coordinates.
    ClientToScreen(corner, &(o = POINT{0, 0}));
    EXPECT_EQ(screenshot.at(o.x, o.y), 0xFF0000u);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageA(corner, STM_GETIMAGE, IMAGE_BITMAP, 0)), red);
    DestroyWindow(dialog);
    // DeleteObject succeeds after the dialog is gone, which shows destroying the static did not
    // delete the bitmap set on it.
    EXPECT_TRUE(DeleteObject(red)) << "the caller's bitmap stays the caller's";
}

} // namespace
