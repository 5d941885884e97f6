// Help: F1 in a dialog of the application reaches the application's OnHelp
// through the ID_HELP command, which opens the help file named after the
// executable at the context of the dialog that has the focus.
#include "afx_test.h"
#include "test_dialogs.h"

#include <gmock/gmock.h>

namespace orva::test
{
namespace
{

class Help : public AfxTest
{
protected:
    Help()
    {
        TestApp().onInitInstance = [this]
        {
            TestApp().m_pMainWnd = &dlg;
            dlg.DoModal();
            return FALSE;
        };
    }

    CMainDlg dlg;
};

TEST_F(Help, FOneOpensTheHelpFileAtTheFocusedDialogsContext)
{
    CBoxDlg box;
    dlg.onBoxItem = [&] { box.DoModal(); };
    Then([&] { host.Key(VK_F1); });
    Then([&] { OpenSystemMenuAndChoose('B'); });
    Then([&] { host.Key(VK_F1); });
    Then([&] { host.Key(VK_ESCAPE); });
    Then([&] { ClickItem(dlg, IDOK); });

    RunApp();

    const std::vector<HelpCall>& calls = TestApp().helpCalls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].data, HID_BASE_RESOURCE + IDD_TEST_MAIN);
    EXPECT_EQ(calls[1].data, HID_BASE_RESOURCE + IDD_TEST_BOX);
    for (const HelpCall& call : calls)
    {
        EXPECT_EQ(call.command, static_cast<UINT>(HELP_CONTEXT));
        EXPECT_THAT(call.file, ::testing::EndsWith("/" AFX_TEST_EXE_NAME ".HLP"));
    }
}

TEST_F(Help, ShiftFOneIsNoHelpKey)
{
    Then(
        [&]
        {
            host.KeyDown(VK_SHIFT);
            host.Key(VK_F1);
            host.KeyUp(VK_SHIFT);
        });
    Then([&] { ClickItem(dlg, IDOK); });

    RunApp();

    EXPECT_TRUE(TestApp().helpCalls.empty());
}

} // namespace
} // namespace orva::test
