// Data exchange: a push shows the members in the controls and a pull reads
// what the controls show; a push leaves a field alone when its text is the
// same; a check value outside 0 ... 2 is pushed as 0; OK pulls and a failed
// pull keeps the box open, Escape pulls nothing.
#include "afx_test.h"
#include "test_dialogs.h"

#include <gmock/gmock.h>

namespace orva::test
{
namespace
{

// Runs one dialog as the main window of a run. RunMain adds a final click on OK after the test's
// steps. RunBox leaves closing the box to the steps and returns what DoModal returned.
class DataExchange : public AfxTest
{
protected:
    void RunMain()
    {
        TestApp().onInitInstance = [this]
        {
            TestApp().m_pMainWnd = &dlg;
            dlg.DoModal();
            return FALSE;
        };
        // OK is queued last, so every step the test queued earlier runs first.
        Then([&] { ClickItem(dlg, IDOK); });
        RunApp();
    }

    INT_PTR RunBox()
    {
        INT_PTR result = 0;
        TestApp().onInitInstance = [&]
        {
            TestApp().m_pMainWnd = &box;
            result = box.DoModal();
            return FALSE;
        };
        RunApp();
        return result;
    }

    static std::string TextOf(HWND hWnd)
    {
        // Zero-filled, so a failed read gives an empty string.
        char text[256] = {};
        ::GetWindowText(hWnd, text, 256);
        return text;
    }

    CMainDlg dlg;
    CBoxDlg box;
};

TEST_F(DataExchange, APushShowsTheMembersAndAPullReadsTheControls)
{
    std::string shown;
    CString pulledText;
    int pulledCheck = -1;
    Then(
        [&]
        {
            dlg.m_field = "Aleph";
            dlg.m_check = 1;
            // A push puts the member values into the controls; m_check 1 shows as checked.
            EXPECT_TRUE(dlg.UpdateData(FALSE));
            shown = TextOf(::GetDlgItem(dlg.m_hWnd, IDC_FIELD));
            EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_CHECK), BST_CHECKED);
            // The click toggles the check box, so the pull in the next step reads 0.
            ClickItem(dlg, IDC_CHECK); // the person unchecks it
        });
    Then(
        [&]
        {
            ::SetDlgItemText(dlg.m_hWnd, IDC_FIELD, "Beth");
            // The pull replaces the members with the field text set directly in the control and
            // with the unchecked box.
            EXPECT_TRUE(dlg.UpdateData(TRUE));
            pulledText = dlg.m_field;
            pulledCheck = dlg.m_check;
        });

    RunMain();

    EXPECT_EQ(shown, "Aleph");
    EXPECT_STREQ(pulledText, "Beth");
    EXPECT_EQ(pulledCheck, 0);
}

TEST_F(DataExchange, APushSetsAFieldsTextOnlyWhenItDiffers)
{
    std::vector<int> setTexts;
    Then(
        [&]
        {
            // Pushing the same text again is skipped: A sets, A again does nothing, B sets, B
            // again does nothing, and the empty text sets, giving counts 1, 1, 2, 2, 3.
            for (const char* text : {"A", "A", "B", "B", ""})
            {
                dlg.m_field = text;
                dlg.UpdateData(FALSE);
                setTexts.push_back(dlg.m_fieldCounter.setTextCount);
            }
        });

    RunMain();

    EXPECT_THAT(setTexts, ::testing::ElementsAre(1, 1, 2, 2, 3));
}

TEST_F(DataExchange, ACheckValueOutsideZeroToTwoIsPushedAsZero)
{
    struct Case
    {
        int value;
        int checkShown;
        int memberAfter;
    };
    // Each out-of-range value and the 0 follow a 1, so the box is checked beforehand. The push
    // must clear it and write 0 back to the member.
    const Case cases[] = {{1, BST_CHECKED, 1},   {-1, BST_UNCHECKED, 0}, {1, BST_CHECKED, 1},
                          {3, BST_UNCHECKED, 0}, {1, BST_CHECKED, 1},    {0, BST_UNCHECKED, 0}};
    Then(
        [&]
        {
            for (const Case& c : cases)
            {
                dlg.m_check = c.value;
                dlg.UpdateData(FALSE);
                EXPECT_EQ(static_cast<int>(::IsDlgButtonChecked(dlg.m_hWnd, IDC_CHECK)),
                          c.checkShown)
                    << "value " << c.value;
                EXPECT_EQ(dlg.m_check, c.memberAfter) << "value " << c.value;
            }
        });

    RunMain();
}

TEST_F(DataExchange, OkPullsTheBoxAndEscapePullsNothing)
{
    struct Case
    {
        UINT key;
        INT_PTR result;
        int optionAfter;
    };
    // Enter presses OK, which pulls the clicked option, 1, into m_option; Escape cancels and the
    // member keeps 0.
    for (const Case& c : {Case{VK_RETURN, IDOK, 1}, Case{VK_ESCAPE, IDCANCEL, 0}})
    {
        // The box is reset before each pass, since both runs share one dialog object.
        box.m_option = 0;
        box.m_name = "Gimel";
        std::string nameShown;
        Then(
            [&]
            {
                nameShown = TextOf(::GetDlgItem(box.m_hWnd, IDC_NAME));
                ClickItem(box, IDC_OPTION);
            });
        Then([&, c] { host.Key(static_cast<std::uint16_t>(c.key)); });

        EXPECT_EQ(RunBox(), c.result) << "key " << c.key;
        EXPECT_EQ(nameShown, "Gimel");
        EXPECT_EQ(box.m_option, c.optionAfter) << "key " << c.key;
    }
}

TEST_F(DataExchange, AFailedPullKeepsTheBoxOpenWithTheFocusOnTheControl)
{
    // With refuseOption set, the first Enter after checking the option fails the pull. The next
    // step unchecks the option, and the second Enter closes the box.
    box.refuseOption = true;
    bool openAfterRefusal = false;
    bool focusOnOption = false;
    Then([&] { ClickItem(box, IDC_OPTION); });
    Then([&] { host.Key(VK_RETURN); });
    Then(
        [&]
        {
            // This is checked after the refused Enter: the box must still be visible, with the
            // focus moved to the refused control.
            openAfterRefusal = ::IsWindowVisible(box.m_hWnd) != FALSE;
            focusOnOption = ::GetFocus() == ::GetDlgItem(box.m_hWnd, IDC_OPTION);
            ClickItem(box, IDC_OPTION);
        });
    Then([&] { host.Key(VK_RETURN); });

    EXPECT_EQ(RunBox(), IDOK);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(focusOnOption);
    // The option was clicked twice, so the value finally pulled is 0.
    EXPECT_EQ(box.m_option, 0);
}

} // namespace
} // namespace orva::test
