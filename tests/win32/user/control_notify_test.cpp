// What the standard controls tell their parent and keep for it: the
// WM_COMMAND notices each style sends for clicks, double clicks, being
// disabled and enabled, and the focus coming and going; and the images
// buttons and statics keep by type, BM_SETIMAGE and STM_SETIMAGE answering
// with the one replaced.
#include "dialog_test.h"
#include "test_names.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace orva::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

constexpr DWORD kPopup = DS_SETFONT | WS_POPUP | WS_VISIBLE;
constexpr int kControl = 40;
constexpr int kOther = 41;

// The one stimulus each case applies, after the focus has been parked on kOther and the log
// cleared.
enum class Action
{
    Click,
    DoubleClick,
    DisableAndEnable,
    FocusAndLeave,
};

struct NoticeCase
{
    // Case label; PrintTo and TestNameOf use it to name the instance.
    const char* name;
    // Class ordinal of the control under test, DialogTemplate::kStatic or kButton.
    WORD classOrdinal;
    DWORD style;
    Action action;
    std::vector<std::string> notices; // "id:code"
};

// Googletest calls this to print a parameter, so a failing case shows its name rather than the raw
// bytes of the struct.
void PrintTo(const NoticeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ControlNotices : public DialogTest, public ::testing::WithParamInterface<NoticeCase>
{
protected:
    // The control under test comes first at kControl, followed by a tab-stop push button at kOther
    // that can take the focus away from it. The pump lets creation and initial focus messages run
    // before a test clears the log.
    HWND MakeDialog(WORD classOrdinal, DWORD style)
    {
        DialogTemplate t(kPopup, 0, 0, 120, 60);
        t.Item(classOrdinal, "Control", kControl, style | WS_VISIBLE, 10, 10, 50, 14)
            .Item(DialogTemplate::kButton, "Other", kOther, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
                  10, 30, 50, 14);
        HWND dialog = Create(t);
        Pump(dialog);
        return dialog;
    }

    // Keeps only WM_COMMAND messages whose low word is kControl, so notices from the other button
    // are dropped. Each one is formatted from the wParam halves: a low word of 40 with a high word
    // of 3 gives "40:3".
    std::vector<std::string> Notices() const
    {
        std::vector<std::string> out;
        for (const LoggedMessage& m : log.Of(WM_COMMAND))
            if (LOWORD(m.wParam) == kControl)
                out.push_back(std::to_string(LOWORD(m.wParam)) + ":" +
                              std::to_string(HIWORD(m.wParam)));
        return out;
    }
};

TEST_P(ControlNotices, EachStyleTellsItsParentWhatItShould)
{
    const NoticeCase& c = GetParam();
    HWND dialog = MakeDialog(c.classOrdinal, c.style);
    ASSERT_NE(dialog, nullptr);
    HWND control = GetDlgItem(dialog, kControl);
    // The focus is moved to the other button, and the log cleared after the pump. This keeps any
    // focus notices from dialog creation out of the result, and FocusAndLeave starts with the
    // control unfocused.
    SetFocus(GetDlgItem(dialog, kOther));
    Pump(dialog);
    log.Clear();
    // Clicks land on the centre of the control.
    const POINT p = CentreOf(control);
    switch (c.action)
    {
    case Action::Click:
        host.Click({p.x, p.y});
        break;
    case Action::DoubleClick:
        host.DoubleClick({p.x, p.y});
        break;
    case Action::DisableAndEnable:
        // Disable comes before enable, so a notifying static is expected to report STN_DISABLE and
        // then STN_ENABLE, giving "40:3", "40:2".
        EnableWindow(control, FALSE);
        EnableWindow(control, TRUE);
        break;
    case Action::FocusAndLeave:
        SetFocus(control);
        // Handing the focus back gives a notifying button both a gain and a loss of focus.
        SetFocus(GetDlgItem(dialog, kOther));
        break;
    }
    // This pump delivers anything still queued from the action before the notices are read.
    Pump(dialog);
    // The vectors compare element by element, so the order of notices is checked as well as their
    // codes.
    EXPECT_EQ(Notices(), c.notices);
    DestroyWindow(dialog);
}

constexpr WORD kStatic = DialogTemplate::kStatic;
// In the table below, a double click is expected to yield a click notice before the double-click
// notice. Controls without SS_NOTIFY or BS_NOTIFY send nothing. A notifying push button sends
// nothing when it is disabled and re-enabled.
constexpr WORD kButton = DialogTemplate::kButton;

// STN_CLICKED 0, STN_DBLCLK 1, STN_ENABLE 2, STN_DISABLE 3; BN_CLICKED 0,
// BN_SETFOCUS 6, BN_KILLFOCUS 7.
INSTANTIATE_TEST_SUITE_P(
    Styles, ControlNotices,
    ::testing::Values(
        NoticeCase{"StaticClick", kStatic, SS_LEFT, Action::Click, {}},
        NoticeCase{"StaticNotifyClick", kStatic, SS_LEFT | SS_NOTIFY, Action::Click, {"40:0"}},
        NoticeCase{"StaticNotifyDoubleClick",
                   kStatic,
                   SS_LEFT | SS_NOTIFY,
                   Action::DoubleClick,
                   {"40:0", "40:1"}},
        NoticeCase{"StaticEnable", kStatic, SS_LEFT, Action::DisableAndEnable, {}},
        NoticeCase{"StaticNotifyEnable",
                   kStatic,
                   SS_LEFT | SS_NOTIFY,
                   Action::DisableAndEnable,
                   {"40:3", "40:2"}},
        NoticeCase{"ButtonFocus", kButton, BS_PUSHBUTTON, Action::FocusAndLeave, {}},
        NoticeCase{"ButtonNotifyFocus",
                   kButton,
                   BS_PUSHBUTTON | BS_NOTIFY,
                   Action::FocusAndLeave,
                   {"40:6", "40:7"}},
        NoticeCase{
            "ButtonEnable", kButton, BS_PUSHBUTTON | BS_NOTIFY, Action::DisableAndEnable, {}}),
    orva::test::TestNameOf<NoticeCase>);

// Each test gets a dialog with a push button at kControl and a static at kOther, a fresh 4×4
// bitmap and the application icon.
class ControlImages : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTemplate t(kPopup, 0, 0, 120, 60);
        t.Item(DialogTemplate::kButton, "Button", kControl, BS_PUSHBUTTON | WS_VISIBLE, 10, 10, 50,
               14)
            .Item(DialogTemplate::kStatic, "Static", kOther, SS_LEFT | WS_VISIBLE, 10, 30, 50, 14);
        dialog = Create(t);
        ASSERT_NE(dialog, nullptr);
        // Monochrome bitmap: 1 plane, 1 bit per pixel, no initial bits.
        bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
        // The icon is loaded with no module, so it is a shared system icon; TearDown deletes only
        // the bitmap.
        icon = LoadIconA(nullptr, IDI_APPLICATION);
    }
    void TearDown() override
    {
        DestroyWindow(dialog);
        DeleteObject(bitmap);
    }

    // Casts each reply to HANDLE so it compares directly with the image handles.
    static HANDLE Answer(LRESULT result) { return reinterpret_cast<HANDLE>(result); }

    HWND dialog = nullptr;
    HBITMAP bitmap = nullptr;
    HICON icon = nullptr;
};

TEST_F(ControlImages, AButtonKeepsOneImageAndGivesItOnlyForItsType)
{
    HWND button = GetDlgItem(dialog, kControl);
    const auto bitmapParam = reinterpret_cast<LPARAM>(bitmap);
    // Nothing was set before, so setting the first image answers null. The button then holds one
    // image slot: asking for the other type answers null.
    EXPECT_EQ(Answer(SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, bitmapParam)), nullptr);
    EXPECT_EQ(Answer(SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0)), bitmap);
    EXPECT_EQ(Answer(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0)), nullptr);
    EXPECT_EQ(Answer(SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, bitmapParam)), bitmap)
        << "the image replaced";
    // An IMAGE_CURSOR request changes nothing and answers null.
    EXPECT_EQ(Answer(SendMessageA(button, BM_SETIMAGE, IMAGE_CURSOR, 0)), nullptr);
    EXPECT_EQ(Answer(SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0)), bitmap)
        << "a type buttons do not show changes nothing";
    EXPECT_EQ(Answer(SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon))),
              nullptr)
        << "a bitmap replaced by an icon is not given back as one";
    // After the icon replaces the bitmap, only the icon is returned; the bitmap slot is gone.
    EXPECT_EQ(Answer(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0)), icon);
    EXPECT_EQ(Answer(SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0)), nullptr);
}

TEST_F(ControlImages, AStaticKeepsOneImageAndGivesItOnlyForItsType)
{
    HWND label = GetDlgItem(dialog, kOther);
    // STM_SETICON fills the same slot that STM_GETIMAGE reads for IMAGE_ICON.
    EXPECT_EQ(Answer(SendMessageA(label, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0)), nullptr);
    EXPECT_EQ(Answer(SendMessageA(label, STM_GETICON, 0, 0)), icon);
    EXPECT_EQ(Answer(SendMessageA(label, STM_GETIMAGE, IMAGE_ICON, 0)), icon);
    EXPECT_EQ(Answer(SendMessageA(label, STM_GETIMAGE, IMAGE_BITMAP, 0)), nullptr);
    EXPECT_EQ(
        Answer(SendMessageA(label, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap))),
        nullptr)
        << "an icon replaced by a bitmap is not given back as one";
    EXPECT_EQ(Answer(SendMessageA(label, STM_GETIMAGE, IMAGE_BITMAP, 0)), bitmap);
    EXPECT_EQ(Answer(SendMessageA(label, STM_GETICON, 0, 0)), nullptr);
    // A cursor-type request with no handle answers null and leaves the bitmap in place.
    EXPECT_EQ(Answer(SendMessageA(label, STM_SETIMAGE, IMAGE_CURSOR, 0)), nullptr);
    EXPECT_EQ(Answer(SendMessageA(label, STM_GETIMAGE, IMAGE_BITMAP, 0)), bitmap);
}

} // namespace
