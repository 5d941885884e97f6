// Handle maps: a window or menu belongs to the object it is attached to,
// which releases it when destroyed; any other handle gets a temporary object
// that never releases it. A window that goes lets go of its object.
#include "afx_test.h"

namespace orva::test
{
namespace
{

using HandleMaps = AfxTest;

// This makes an invisible popup with no parent or owner. Each caller destroys its own windows.
HWND Popup()
{
    return ::CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                            ::GetModuleHandle(nullptr), nullptr);
}

TEST_F(HandleMaps, FromHandleGivesTheAttachedObjectOrOneTemporaryObjectPerWindow)
{
    HWND attached = Popup();
    HWND other = Popup();
    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(attached));

    EXPECT_EQ(CWnd::FromHandle(attached), &wnd);
    // The permanent lookup finds only attached objects. For other it gives null, even though a
    // temporary exists.
    EXPECT_EQ(CWnd::FromHandlePermanent(attached), &wnd);
    CWnd* temporary = CWnd::FromHandle(other);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, other);
    EXPECT_EQ(CWnd::FromHandle(other), temporary);
    EXPECT_EQ(CWnd::FromHandlePermanent(other), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    CWnd second;
    EXPECT_FALSE(second.Attach(attached)) << "a window belongs to one object";
    EXPECT_FALSE(wnd.Attach(other)) << "an object has one window";
    // Attach refuses a handle value that names no window.
    EXPECT_FALSE(second.Attach(reinterpret_cast<HWND>(0x1234))) << "no such window";

    CWnd::DeleteTempMap();
    // Deleting the temp map destroys the temporary object but leaves its window in place.
    EXPECT_TRUE(::IsWindow(other)) << "a temporary object never destroys its window";
    // Detach empties wnd and removes its map entry, so the test destroys the window itself.
    EXPECT_EQ(wnd.Detach(), attached);
    EXPECT_EQ(CWnd::FromHandlePermanent(attached), nullptr);
    ::DestroyWindow(attached);
    ::DestroyWindow(other);
}

TEST_F(HandleMaps, AnObjectTakesItsWindowAlongAndAGoneWindowLetsGoOfItsObject)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    HWND child = nullptr;
    {
        CButton button;
        ASSERT_TRUE(button.Create("Go", WS_VISIBLE, CRect(5, 5, 60, 30), &parent, 7));
        child = button.m_hWnd;
        EXPECT_EQ(::GetDlgCtrlID(child), 7);
        EXPECT_EQ(::GetParent(child), parent.m_hWnd);
    }
    // The button's destruction at scope end took its window with it.
    EXPECT_FALSE(::IsWindow(child));

    CButton kept;
    ASSERT_TRUE(kept.Create("Stay", WS_VISIBLE, CRect(5, 5, 60, 30), &parent, 8));
    HWND parentWindow = parent.m_hWnd;
    EXPECT_TRUE(parent.DestroyWindow());
    EXPECT_FALSE(::IsWindow(parentWindow));
    EXPECT_EQ(parent.m_hWnd, nullptr);
    // Destroying the parent also destroys the child window, and the kept object's handle is
    // cleared to match.
    EXPECT_EQ(kept.m_hWnd, nullptr) << "the child went with its parent";
    EXPECT_EQ(CWnd::FromHandlePermanent(parentWindow), nullptr);
}

TEST_F(HandleMaps, TheMainWindowGoingEndsTheThreadsLoopAndAGoneObjectIsForgotten)
{
    {
        CWnd main;
        ASSERT_TRUE(main.CreateEx(0, "Static", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr));
        TestApp().m_pMainWnd = &main;
        // Destroying the main window clears m_pMainWnd and posts WM_QUIT with exit code 0.
        main.DestroyWindow();
        EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
        MSG msg;
        ASSERT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(msg.wParam, 0u);

        // main's own destruction must also clear this pointer, checked at 701, even though it no
        // longer has a window.
        TestApp().m_pMainWnd = &main; // a main window that never had a window
    }
    EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
}

TEST_F(HandleMaps, AMenuBelongsToTheObjectThatMadeItAndTemporaryOnesKeepTheirs)
{
    HMENU made = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        made = menu.GetSafeHmenu();
        EXPECT_TRUE(menu.AppendMenu(MF_STRING, 5, "Five"));
        EXPECT_EQ(menu.GetMenuItemCount(), 1u);
        EXPECT_EQ(CMenu::FromHandle(made), &menu);
    }
    // The menu went with the object that created it.
    EXPECT_FALSE(::IsMenu(made));

    HMENU loose = ::CreatePopupMenu();
    CMenu* temporary = CMenu::FromHandle(loose);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->GetSafeHmenu(), loose);
    CMenu::DeleteTempMap();
    // A temporary object never destroys its menu.
    EXPECT_TRUE(::IsMenu(loose));

    CMenu adopted;
    EXPECT_TRUE(adopted.Attach(loose));
    // Attach then Detach leaves the menu alive, so the test destroys it itself.
    EXPECT_EQ(adopted.Detach(), loose);
    EXPECT_TRUE(::IsMenu(loose));
    ::DestroyMenu(loose);
}

} // namespace
} // namespace orva::test
