// A framework dialog with a context menu and a keyboard shortcut from the
// resources, driven by input: ON_WM_CONTEXTMENU hands over the window asked
// in and the point (-1, -1 from the keyboard), the popup tracked for the
// dialog sends its command to the message map, grayed items are refused, and
// the shortcut, translated in PreTranslateMessage, reaches the same handler.
#include "afx_test.h"

#include "test_app/test_app_resource.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace orva::test
{
namespace
{

// A dialog that records each context-menu request and each menu command, and loads its accelerator
// table on first use.
class CMenuBox : public CDialog
{
public:
    CMenuBox() : CDialog(IDD_TEST_BOX) {}

    struct Request
    {
        HWND wnd;
        CPoint pos;
    };
    std::vector<Request> requests;
    std::vector<std::string> commands;

    // The table is loaded on the first message the dialog pre-translates, and loading is retried
    // while it stays null. A key the table translates returns TRUE here, so it reaches the message
    // map as WM_COMMAND instead of the dialog's key handling.
    virtual BOOL PreTranslateMessage(MSG* pMsg)
    {
        if (m_hAccel == nullptr)
            m_hAccel = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TEST_ACCEL));
        if (m_hAccel != nullptr && ::TranslateAccelerator(m_hWnd, m_hAccel, pMsg))
            return TRUE;
        return CDialog::PreTranslateMessage(pMsg);
    }

protected:
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos)
    {
        // The request is recorded before the menu is loaded, so it counts even when loading fails.
        requests.push_back({pWnd->GetSafeHwnd(), pos});
        CMenu menu;
        if (!menu.LoadMenu(IDR_TEST_MENU))
            return;
        // The point (-1, -1) marks a keyboard request, so the menu opens at the centre of the
        // dialog's window instead.
        if (pos.x == -1 && pos.y == -1)
        {
            CRect rect;
            GetWindowRect(&rect);
            pos = rect.CenterPoint();
        }
        // The dialog is passed as the menu's owner, so the chosen command goes through its message
        // map to OnCopy or OnPaste.
        menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
    }
    afx_msg void OnCopy() { commands.push_back("copy"); }
    afx_msg void OnPaste() { commands.push_back("paste"); }
    DECLARE_MESSAGE_MAP()

private:
    HACCEL m_hAccel = nullptr;
};

BEGIN_MESSAGE_MAP(CMenuBox, CDialog)
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_TEST_COPY, OnCopy)
ON_COMMAND(ID_TEST_PASTE, OnPaste)
END_MESSAGE_MAP()

class ContextMenus : public AfxTest
{
protected:
    ContextMenus()
    {
        TestApp().onInitInstance = [this]
        {
            TestApp().m_pMainWnd = &box;
            box.DoModal();
            return FALSE;
        };
    }

    // A point of the box's own background, below its check box.
    POINT Background() const
    {
        RECT r;
        ::GetWindowRect(::GetDlgItem(box.m_hWnd, IDC_OPTION), &r);
        return {r.left + 2, r.bottom + 3};
    }
    // A right-button click, which the dialog receives as a WM_CONTEXTMENU request carrying the
    // screen point.
    void RightClick(POINT at) { host.Click({at.x, at.y}, orva::host::MouseButton::Right); }

    CMenuBox box;
};

TEST_F(ContextMenus, ARightClickOnTheBackgroundOpensTheMenuAndItsChoiceReachesTheMap)
{
    POINT at{};
    HWND hWnd = nullptr;
    Then(
        [&]
        {
            hWnd = box.m_hWnd;
            // at keeps the screen point the click used, to compare it later with the point the
            // handler saw.
            RightClick(at = Background());
        });
    Then(
        [&]
        {
            // These keys are handled inside the menu's own loop. Down then Enter chooses the item
            // the test expects to be copy.
            host.Key(VK_DOWN);
            host.Key(VK_RETURN);
        });
    Then([&] { ClickItem(box, IDOK); });

    RunApp();

    ASSERT_EQ(box.requests.size(), 1u);
    EXPECT_EQ(box.requests[0].wnd, hWnd);
    EXPECT_EQ(box.requests[0].pos, CPoint(at));
    EXPECT_THAT(box.commands, ElementsAre("copy"));
}

TEST_F(ContextMenus, OnAControlTheWindowIsTheControlsAndFromTheKeyboardThereIsNoPoint)
{
    HWND option = nullptr;
    POINT centre{};
    Then(
        [&]
        {
            option = ::GetDlgItem(box.m_hWnd, IDC_OPTION);
            RightClick(centre = CentreOf(option));
        });
    // Escape closes each menu and ends its nested loop, so the next step's input goes to the
    // dialog.
    Then([&] { host.Key(VK_ESCAPE); });
    Then(
        [&]
        {
            ::SetFocus(option);
            host.KeyDown(VK_SHIFT);
            host.Key(VK_F10);
            host.KeyUp(VK_SHIFT);
        });
    Then([&] { host.Key(VK_ESCAPE); });
    Then([&] { host.Key(VK_APPS); });
    Then([&] { host.Key(VK_ESCAPE); });
    Then([&] { ClickItem(box, IDOK); });

    RunApp();

    ASSERT_EQ(box.requests.size(), 3u);
    for (const CMenuBox::Request& r : box.requests)
        EXPECT_EQ(r.wnd, option);
    EXPECT_EQ(box.requests[0].pos, CPoint(centre));
    EXPECT_EQ(box.requests[1].pos, CPoint(-1, -1)) << "Shift+F10";
    EXPECT_EQ(box.requests[2].pos, CPoint(-1, -1)) << "the Apps key";
    // Every menu was dismissed with Escape, so no command was sent.
    EXPECT_TRUE(box.commands.empty());
}

TEST_F(ContextMenus, TheGrayedItemCannotBeChosen)
{
    Then([&] { RightClick(Background()); });
    Then([&] { host.Key('P'); });       // its mnemonic selects it
    Then([&] { host.Key(VK_RETURN); }); // and Enter on it does nothing
    Then([&] { host.Key(VK_ESCAPE); });
    Then([&] { ClickItem(box, IDOK); });

    RunApp();

    // The grayed item could be selected, but Enter on it sent no command.
    EXPECT_TRUE(box.commands.empty());
}

TEST_F(ContextMenus, TheShortcutReachesTheSameHandler)
{
    Then(
        [&]
        {
            host.KeyDown(VK_CONTROL);
            host.Key('C');
            host.KeyUp(VK_CONTROL);
        });
    Then([&] { ClickItem(box, IDOK); });

    RunApp();

    // Ctrl+C went through PreTranslateMessage to the copy handler without opening the menu, so no
    // request was recorded.
    EXPECT_THAT(box.commands, ElementsAre("copy"));
    EXPECT_TRUE(box.requests.empty());
}

} // namespace
} // namespace orva::test
