// Message maps: a click reaches the entry of the most derived class that has
// one for it, entries of the bases still answer what the derived class does
// not name, and the framework's own entries (OK) sit at the root of the chain.
#include "afx_test.h"
#include "test_dialogs.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace orva::test
{
namespace
{

using MessageMaps = AfxTest;

TEST_F(MessageMaps, EachClickReachesTheMostDerivedEntryForItsButton)
{
    CMainDlg dlg;
    INT_PTR result = 0;
    TestApp().onInitInstance = [&]
    {
        TestApp().m_pMainWnd = &dlg;
        result = dlg.DoModal();
        return FALSE;
    };
    for (int id : {IDC_BASE_ONLY, IDC_OVERRIDDEN, IDC_PLAIN, IDOK})
        Then([&, id] { ClickItem(dlg, id); });

    RunApp();

    EXPECT_THAT(dlg.calls, ElementsAre("base: Base", "derived: Override", "derived: Plain"));
    EXPECT_EQ(result, IDOK); // CDialog's own entry, two classes down
}

TEST_F(MessageMaps, AHandlerThatCallsItsBaseGivesTheMessageToTheWindowsOwnProcedure)
{
    // The main dialog's OnSysCommand passes SC_CLOSE on to CDialog, whose
    // default ends the box as Cancel.
    CMainDlg dlg;
    INT_PTR result = 0;
    TestApp().onInitInstance = [&]
    {
        TestApp().m_pMainWnd = &dlg;
        result = dlg.DoModal();
        return FALSE;
    };
    Then([&] { host.Click({CloseBoxOf(dlg.m_hWnd).x, CloseBoxOf(dlg.m_hWnd).y}); });

    RunApp();

    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
} // namespace orva::test
