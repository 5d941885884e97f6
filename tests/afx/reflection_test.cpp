// Reflection: a control's notification goes back to the control's own object
// first. A click on a button that handles BN_CLICKED itself never reaches the
// parent's entry; a static that answers WM_CTLCOLORSTATIC paints with its own
// brush while the others keep the default; the parent's WM_DRAWITEM paints an
// owner-drawn button through its DrawItem.
#include "afx_test.h"
#include "test_dialogs.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace orva::test
{
namespace
{

class Reflection : public AfxTest
{
protected:
    Reflection()
    {
        TestApp().onInitInstance = [this]
        {
            TestApp().m_pMainWnd = &dlg;
            result = dlg.DoModal();
            return FALSE;
        };
    }

    // Inside a control, away from its text: the bottom-right corner.
    std::uint32_t ColorInsideItem(int nID) const
    {
        RECT r;
        ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, nID), &r);
        return host.ComposedScreen().at(r.right - 3, r.bottom - 3);
    }

    CMainDlg dlg;
    INT_PTR result = 0;
};

TEST_F(Reflection, AButtonThatHandlesItsClickKeepsItFromTheParent)
{
    Then([&] { ClickItem(dlg, IDC_REFLECTING); });
    Then([&] { ClickItem(dlg, IDC_PLAIN); });
    Then([&] { ClickItem(dlg, IDOK); });

    RunApp();

    EXPECT_THAT(dlg.calls, ElementsAre("reflected to the button", "derived: Plain"));
}

TEST_F(Reflection, AStaticAnsweringItsColorMessagePaintsWithItsOwnBrush)
{
    std::uint32_t colored = 0;
    std::uint32_t plain = 0;
    std::uint32_t background = 0;
    Then(
        [&]
        {
            colored = ColorInsideItem(IDC_COLORED);
            plain = ColorInsideItem(IDC_FIELD);
            background = ColorAt(dlg.m_hWnd, {2, 2});
            ClickItem(dlg, IDOK);
        });

    RunApp();

    EXPECT_EQ(colored, ScreenColor(kStaticColor));
    EXPECT_EQ(plain, ScreenColor(::GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(background, ScreenColor(kDialogColor));
    // The parent was asked for all three: the reflection is the base class's answer.
    EXPECT_THAT(dlg.ctlColorAsked, Contains("dialog"));
    EXPECT_THAT(dlg.ctlColorAsked, Contains(std::to_string(IDC_COLORED)));
    EXPECT_THAT(dlg.ctlColorAsked, Contains(std::to_string(IDC_FIELD)));
}

TEST_F(Reflection, AnOwnerDrawnButtonPaintsThroughDrawItemReleasedAndPressed)
{
    std::uint32_t released = 0;
    std::uint32_t pressed = 0;
    std::uint32_t releasedAgain = 0;
    POINT key{};
    Then(
        [&]
        {
            released = host.ComposedScreen().at(CentreOf(dlg.m_keys[0].m_hWnd).x,
                                                CentreOf(dlg.m_keys[0].m_hWnd).y);
            key = CentreOf(dlg.m_keys[0].m_hWnd);
            dlg.m_keys[0].draws.clear();
            host.Press({key.x, key.y});
        });
    Then(
        [&]
        {
            pressed = host.ComposedScreen().at(key.x, key.y);
            host.Release({key.x, key.y});
        });
    Then(
        [&]
        {
            releasedAgain = host.ComposedScreen().at(key.x, key.y);
            ClickItem(dlg, IDOK);
        });

    RunApp();

    EXPECT_EQ(released, ScreenColor(kKeyColor));
    EXPECT_EQ(pressed, ScreenColor(kPressedKeyColor));
    EXPECT_EQ(releasedAgain, ScreenColor(kKeyColor));
    EXPECT_THAT(
        dlg.m_keys[0].draws,
        Contains(Pair(static_cast<UINT>(ODA_SELECT),
                      ::testing::Truly([](UINT state) { return (state & ODS_SELECTED) != 0; }))));
}

} // namespace
} // namespace orva::test
