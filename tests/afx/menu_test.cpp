// CMenu over menus from the resources: LoadMenu from the test application's
// compiled script, GetSubMenu's temporary objects, the states items report
// and change, and the popups going with the object.
#include "afx_test.h"

#include "test_app/test_app_resource.h"

#include <gtest/gtest.h>

namespace orva::test
{
namespace
{

class Menus : public ::testing::Test
{
protected:
    // This frees the temporary objects that GetSubMenu makes, so none carries into the next test.
    ~Menus() override { CMenu::DeleteTempMap(); }
};

TEST_F(Menus, LoadMenuAttachesTheCompiledMenuAndGetSubMenuGivesItsPopup)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    ASSERT_NE(menu.m_hMenu, nullptr);
    EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu), &menu) << "the object owns it";
    // The popup is not attached to any object, so GetSubMenu gives a temporary object for it.
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(menu.GetSubMenu(0), popup) << "one temporary object per handle";
    // The top-level menu has only one popup, so index 1 is out of range.
    EXPECT_EQ(menu.GetSubMenu(1), nullptr);
    EXPECT_EQ(popup->GetMenuItemCount(), 4u);
    CString text;
    popup->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString("&Copy\tCtrl+C"));
    EXPECT_EQ(popup->GetMenuItemID(0), static_cast<UINT>(ID_TEST_COPY));
    // The item at position 2 is a separator.
    EXPECT_NE(popup->GetMenuState(2, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    // A wrapper that already holds a menu refuses to load another.
    EXPECT_FALSE(menu.LoadMenu(IDR_TEST_MENU)) << "it has a menu already";
}

TEST_F(Menus, EnableAndCheckMenuItemReturnThePreviousState)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(MAKEINTRESOURCE(IDR_TEST_MENU)));
    CMenu* popup = menu.GetSubMenu(0);
    // The resource starts Paste grayed. Each call returns the state it replaced.
    EXPECT_EQ(popup->EnableMenuItem(ID_TEST_PASTE, MF_BYCOMMAND | MF_ENABLED),
              static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(popup->EnableMenuItem(ID_TEST_PASTE, MF_BYCOMMAND | MF_GRAYED),
              static_cast<UINT>(MF_ENABLED));
    // The resource starts Option checked.
    EXPECT_EQ(popup->CheckMenuItem(ID_TEST_OPTION, MF_BYCOMMAND | MF_UNCHECKED),
              static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(popup->GetMenuState(ID_TEST_OPTION, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // An item that does not exist gives 0xFFFFFFFF from both calls.
    EXPECT_EQ(popup->EnableMenuItem(4242, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_EQ(popup->CheckMenuItem(4242, MF_BYCOMMAND), 0xFFFFFFFFu);
    // Found by command from the menu bar too, through its popup.
    EXPECT_EQ(menu.EnableMenuItem(ID_TEST_PASTE, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
}

TEST_F(Menus, TheLoadedMenuGoesWithItsObjectPopupsIncluded)
{
    HMENU hMenu = nullptr, hPopup = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
        hMenu = menu.m_hMenu;
        hPopup = menu.GetSubMenu(0)->m_hMenu;
    }
    // Destroying the menu bar destroyed its popup as well.
    EXPECT_FALSE(::IsMenu(hMenu));
    EXPECT_FALSE(::IsMenu(hPopup));
}

TEST_F(Menus, AMissingMenuLeavesTheObjectEmpty)
{
    CMenu menu;
    ::SetLastError(0);
    EXPECT_FALSE(menu.LoadMenu(999));
    // The failed load leaves the system's last error unchanged for the caller to read.
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(menu.m_hMenu, nullptr);
    EXPECT_EQ(menu.GetSubMenu(0), nullptr);
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    // Tracking needs an owner window, so a null window makes it fail.
    EXPECT_FALSE(popup.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, nullptr)) << "no window to own it";
}

} // namespace
} // namespace orva::test
