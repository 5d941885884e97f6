// Commands: the keys' private commands carry a number in lParam, not a
// window. The dialog's OnCommand sees them exactly as posted; one it passes
// on to the base class finds no control to reflect to and reaches the map.
#include "afx_test.h"
#include "test_dialogs.h"

#include <gmock/gmock.h>

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace orva::test
{
namespace
{

class Commands : public AfxTest
{
protected:
    Commands()
    {
        TestApp().onInitInstance = [this]
        {
            TestApp().m_pMainWnd = &dlg;
            dlg.DoModal();
            return FALSE;
        };
    }

    std::vector<std::pair<WPARAM, LPARAM>> Of(WPARAM command) const
    {
        std::vector<std::pair<WPARAM, LPARAM>> found;
        for (const auto& c : dlg.privateCommands)
            if (c.first == command)
                found.push_back(c);
        return found;
    }

    CMainDlg dlg;
};

TEST_F(Commands, AClickedKeyPostsItsNumberWithItsCommand)
{
    Then([&] { host.Click({CentreOf(dlg.m_keys[1].m_hWnd).x, CentreOf(dlg.m_keys[1].m_hWnd).y}); });
    Then([&] { host.Click({CentreOf(dlg.m_keys[0].m_hWnd).x, CentreOf(dlg.m_keys[0].m_hWnd).y}); });
    Then([&] { ClickItem(dlg, IDOK); });

    RunApp();

    EXPECT_THAT(Of(ID_KEY_PRESSED), ElementsAre(Pair(ID_KEY_PRESSED, 1), Pair(ID_KEY_PRESSED, 0)));
}

TEST_F(Commands, EveryMouseMoveOverAKeyPostsOneCommandWithItsNumber)
{
    // One move a step: moves queued together may reach the window as one.
    for (int dx : {5, 10, 15, 20})
        Then(
            [&, dx]
            {
                RECT r;
                ::GetWindowRect(dlg.m_keys[1].m_hWnd, &r);
                host.MoveMouse({r.left + dx, r.top + 10});
            });
    Then([&] { ClickItem(dlg, IDOK); });

    RunApp();

    const auto moved = Of(ID_KEY_MOVED);
    ASSERT_GE(moved.size(), 4u);
    EXPECT_THAT(moved, Each(Pair(ID_KEY_MOVED, 1)));
}

TEST_F(Commands, ACommandWithANumberInLParamPassedToTheBaseReachesTheMap)
{
    Then(
        [&]
        {
            dlg.PostMessage(WM_COMMAND, ID_UNKNOWN_PRIVATE, 12345);
            dlg.PostMessage(WM_COMMAND, ID_UNKNOWN_PRIVATE, 0);
        });
    Then([&] { ClickItem(dlg, IDOK); });

    RunApp();

    EXPECT_THAT(dlg.calls, ElementsAre("derived: unknown private command",
                                       "derived: unknown private command"));
}

} // namespace
} // namespace orva::test
