// A dialog when no font file can be read at all: its text cannot be drawn, but its base
// units, and so its size and the place of every control, are those the font would give.
#include "dialog_test.h"

#include "gdi/font_face.h"
#include "gdi/window_surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orva::test;

namespace
{

struct Layout
{
    RECT mapped; // a rectangle of dialog units in pixels
    RECT client; // the dialog's client area
    RECT button; // the control's window, in screen pixels

    bool operator==(const Layout& o) const
    {
        return EqualRect(&mapped, &o.mapped) && EqualRect(&client, &o.client) &&
               EqualRect(&button, &o.button);
    }
};

void PrintTo(const Layout& l, std::ostream* out)
{
    *out << "mapped " << l.mapped.right << "x" << l.mapped.bottom << ", client " << l.client.right
         << "x" << l.client.bottom << ", button " << l.button.right - l.button.left << "x"
         << l.button.bottom - l.button.top;
}

class DialogWithoutFont : public DialogTest, public ::testing::WithParamInterface<WORD>
{
protected:
    Layout LayOut()
    {
        const WORD points = GetParam();
        DialogTemplate t(points > 0 ? DS_SETFONT | WS_POPUP | WS_VISIBLE : WS_POPUP | WS_VISIBLE, 0,
                         0, 301, 142, "Units", points);
        t.Item(DialogTemplate::kButton, "B", 1, BS_PUSHBUTTON | WS_VISIBLE, 11, 121, 41, 13);
        HWND dialog = Create(t);
        EXPECT_NE(dialog, nullptr);
        Layout l{};
        l.mapped = RECT{11, 121, 52, 134};
        EXPECT_TRUE(MapDialogRect(dialog, &l.mapped));
        GetClientRect(dialog, &l.client);
        GetWindowRect(GetDlgItem(dialog, 1), &l.button);
        DestroyWindow(dialog);
        return l;
    }
};

TEST_P(DialogWithoutFont, IsLaidOutAsWithTheFont)
{
    ASSERT_TRUE(orva::gdi::UseFontFile(orva::gdi::ConfiguredFontFile().c_str()));
    const Layout with_font = LayOut();

    ::testing::internal::CaptureStderr();
    const bool loaded = orva::gdi::UseFontFile("/nonexistent/no_font_at_all.ttf");
    ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(loaded);
    const Layout without = LayOut();
    ASSERT_TRUE(orva::gdi::UseFontFile(orva::gdi::ConfiguredFontFile().c_str()));

    EXPECT_EQ(without, with_font);
}

INSTANTIATE_TEST_SUITE_P(Fonts, DialogWithoutFont, ::testing::Values(WORD{8}, WORD{12}, WORD{0}),
                         [](const auto& p)
                         { return p.param > 0 ? std::to_string(p.param) + "pt" : "system"; });

} // namespace
