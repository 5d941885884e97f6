// Modal boxes: the application's main window has no owner and is centred on
// the screen only after its initialisation; a box opened from the main
// window's system menu is owned by it, centred over it, and disables it while
// it runs; a box opened from that box disables that one; Escape, Enter, the
// Cancel button and the close box end a box with their results; WM_QUIT ends
// every loop and becomes the exit code.
#include "afx_test.h"
#include "test_dialogs.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace orva::test
{
namespace
{

// Fixture whose application initialisation runs the main dialog modally as the main window and
// stores its result; the hook returns FALSE once that dialog ends. Each test queues steps with
// Then and starts everything with RunApp.
class Modal : public AfxTest
{
protected:
    Modal()
    {
        TestApp().onInitInstance = [this]
        {
            // Set before DoModal, so the dialog is already the main window while it is created.
            TestApp().m_pMainWnd = &dlg;
            // Blocks until the dialog ends; a quit message makes it return -1.
            mainResult = dlg.DoModal();
            return FALSE;
        };
    }

    // A word rather than a bool, so the notes read as sentences in a failed ElementsAre.
    static std::string Enabled(HWND hWnd)
    {
        return ::IsWindowEnabled(hWnd) ? "enabled" : "disabled";
    }

    CMainDlg dlg;
    INT_PTR mainResult = 0;
};

TEST_F(Modal, TheMainWindowHasNoOwnerAndIsCentredAfterItsInitialisation)
{
    // Neither null nor a real handle, so the check below passes only if the step ran and GetWindow
    // really returned null.
    HWND owner = reinterpret_cast<HWND>(1);
    RECT shown{};
    Then(
        [&]
        {
            owner = ::GetWindow(dlg.m_hWnd, GW_OWNER);
            ::GetWindowRect(dlg.m_hWnd, &shown);
            // Ending the main dialog is what lets RunApp return.
            ClickItem(dlg, IDOK);
        });

    RunApp();

    EXPECT_EQ(owner, nullptr);
    const CRect atInit(dlg.rectAtInit);
    EXPECT_EQ(atInit.TopLeft(), CPoint(0, 0)); // the template's place, until initialised
    EXPECT_EQ(CRect(shown).Size(), atInit.Size());
    // Centred on (512, 384): a window 300 wide is expected at left 512 - 150 = 362.
    EXPECT_EQ(shown.left, 512 - atInit.Width() / 2);
    EXPECT_EQ(shown.top, 384 - atInit.Height() / 2);
}

TEST_F(Modal, ABoxFromTheSystemMenuIsOwnedByTheMainWindowAndDisablesIt)
{
    CBoxDlg box;
    INT_PTR boxResult = 0;
    std::vector<std::string> notes;
    dlg.onBoxItem = [&]
    {
        notes.push_back("main " + Enabled(dlg.m_hWnd) + " before");
        boxResult = box.DoModal();
        notes.push_back("main " + Enabled(dlg.m_hWnd) + " after");
    };
    HWND boxOwner = nullptr;
    HWND mainWindow = nullptr;
    POINT boxCentre{};
    POINT mainCentre{};
    // The next step runs while the box's own modal loop is running.
    Then([&] { OpenSystemMenuAndChoose('B'); });
    Then(
        [&]
        {
            notes.push_back("main " + Enabled(dlg.m_hWnd) + " while the box runs");
            boxOwner = ::GetWindow(box.m_hWnd, GW_OWNER);
            mainWindow = dlg.m_hWnd;
            boxCentre = CentreOf(box.m_hWnd);
            mainCentre = CentreOf(dlg.m_hWnd);
            // Escape ends the box with IDCANCEL; the step after it runs back in the main dialog's
            // loop.
            host.Key(VK_ESCAPE);
        });
    Then(
        [&]
        {
            notes.push_back(::GetActiveWindow() == dlg.m_hWnd ? "main active" : "main inactive");
            ClickItem(dlg, IDOK);
        });

    RunApp();

    EXPECT_EQ(boxResult, IDCANCEL);
    EXPECT_EQ(mainResult, IDOK);
    EXPECT_EQ(boxOwner, mainWindow);
    EXPECT_THAT(notes, ElementsAre("main enabled before", "main disabled while the box runs",
                                   "main enabled after", "main active"));
    // One pixel is allowed, since the two centres may round differently.
    EXPECT_LE(std::abs(boxCentre.x - mainCentre.x), 1);
    EXPECT_LE(std::abs(boxCentre.y - mainCentre.y), 1);
}

TEST_F(Modal, ABoxOpenedFromABoxDisablesTheBoxItWasOpenedFrom)
{
    CBoxDlg outer;
    CBoxDlg inner;
    std::vector<std::string> notes;
    // The outer box comes from the system menu, the inner one from a click on the outer box's
    // check box.
    dlg.onBoxItem = [&] { outer.DoModal(); };
    outer.onOption = [&]
    {
        inner.DoModal();
        // Runs in the outer box's handler once the inner box has ended.
        notes.push_back("outer " + Enabled(outer.m_hWnd) + " after the inner box");
    };
    Then([&] { OpenSystemMenuAndChoose('B'); });
    Then([&] { ClickItem(outer, IDC_OPTION); });
    Then(
        [&]
        {
            notes.push_back(::GetWindow(inner.m_hWnd, GW_OWNER) == outer.m_hWnd
                                ? "inner owned by outer"
                                : "inner owned by another");
            notes.push_back("outer " + Enabled(outer.m_hWnd) + ", main " + Enabled(dlg.m_hWnd));
            // The first Escape ends only the inner box; the outer one stays until the next step's
            // Escape.
            host.Key(VK_ESCAPE);
        });
    Then(
        [&]
        {
            notes.push_back("main " + Enabled(dlg.m_hWnd) + " while the outer box runs");
            host.Key(VK_ESCAPE);
        });
    Then([&] { ClickItem(dlg, IDOK); });

    RunApp();

    EXPECT_THAT(notes, ElementsAre("inner owned by outer", "outer disabled, main disabled",
                                   "outer enabled after the inner box",
                                   "main disabled while the outer box runs"));
}

TEST_F(Modal, KeysButtonsAndTheCloseBoxEndABoxWithTheirResults)
{
    struct Case
    {
        const char* name;
        std::function<void(CBoxDlg&)> end;
        INT_PTR result;
    };
    const Case cases[] = {
        {"Escape", [&](CBoxDlg&) { host.Key(VK_ESCAPE); }, IDCANCEL},
        {"Enter", [&](CBoxDlg&) { host.Key(VK_RETURN); }, IDOK},
        {"Cancel", [&](CBoxDlg& box) { ClickItem(box, IDCANCEL); }, IDCANCEL},
        {"OK", [&](CBoxDlg& box) { ClickItem(box, IDOK); }, IDOK},
        {"close box",
         [&](CBoxDlg& box)
         {
             const POINT at = CloseBoxOf(box.m_hWnd);
             host.Click({at.x, at.y});
         },
         IDCANCEL},
    };
    // Each case runs its own application and a fresh box, so no window survives from the previous
    // case.
    for (const Case& c : cases)
    {
        CBoxDlg box;
        INT_PTR result = 0;
        // Replaces the fixture's hook: here the box itself is the main window and dlg is never
        // shown.
        TestApp().onInitInstance = [&]
        {
            TestApp().m_pMainWnd = &box;
            result = box.DoModal();
            return FALSE;
        };
        Then([&] { c.end(box); });
        RunApp();
        EXPECT_EQ(result, c.result) << c.name;
        // After DoModal returns, the object no longer holds a window.
        EXPECT_EQ(box.m_hWnd, nullptr) << c.name;
    }
}

TEST_F(Modal, QuitEndsEveryBoxAndBecomesTheExitCode)
{
    CBoxDlg box;
    INT_PTR boxResult = 0;
    dlg.onBoxItem = [&] { boxResult = box.DoModal(); };
    Then([&] { OpenSystemMenuAndChoose('B'); });
    Then([&] { ::PostQuitMessage(7); });

    // The quit ends both nested loops, the box's and the main dialog's, and its code becomes
    // RunApp's result.
    EXPECT_EQ(RunApp(), 7);
    EXPECT_EQ(boxResult, -1);
    EXPECT_EQ(mainResult, -1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(Modal, ATemporaryObjectAHandlerHoldsOutlivesTheBoxItOpens)
{
    CBoxDlg box;
    int idAfterTheBox = 0;
    dlg.onBoxItem = [&]
    {
        // The pointer is kept across the box's whole run; the check below needs it to still answer
        // after the box closes.
        CWnd* plain = dlg.GetDlgItem(IDC_PLAIN); // a button with no object of its own
        box.DoModal();                           // its loop idles while it runs
        idAfterTheBox = plain->GetDlgCtrlID();
    };
    Then([&] { OpenSystemMenuAndChoose('B'); });
    Then([&] { host.Key(VK_ESCAPE); });
    Then([&] { ClickItem(dlg, IDOK); });

    RunApp();

    EXPECT_EQ(idAfterTheBox, IDC_PLAIN);
}

TEST_F(Modal, ABoxWhoseTemplateIsMissingFailsWithoutTouchingItsOwner)
{
    std::vector<std::string> notes;
    dlg.onBoxItem = [&]
    {
        // 4242 names no template, and the second dialog has none at all; both must return -1 and
        // leave the main window enabled.
        CDialog missing(4242);
        CDialog none;
        for (CDialog* box : {&missing, &none})
            notes.push_back(std::to_string(box->DoModal()) + ", main " + Enabled(dlg.m_hWnd));
    };
    Then([&] { OpenSystemMenuAndChoose('B'); });
    Then([&] { ClickItem(dlg, IDOK); });

    RunApp();

    EXPECT_THAT(notes, ElementsAre("-1, main enabled", "-1, main enabled"));
    EXPECT_EQ(mainResult, IDOK);
}

} // namespace
} // namespace orva::test
