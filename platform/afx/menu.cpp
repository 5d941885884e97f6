// CMenu: a menu handle with its owner object, menus loaded from resources,
// the temporary objects that GetSystemMenu, GetSubMenu and FromHandle give for
// menus no object owns, and popup menus shown for a window.
#include "afx_handle_map.h"
#include "afxwin.h"

#include <string>

namespace
{

using MenuMap =
    afx_detail::HandleMap<HMENU, CMenu, &CMenu::m_hMenu, afx_detail::OneTemporaryPerHandle>;

} // namespace

CMenu::~CMenu()
{
    // Only the object the map holds as the handle's permanent owner destroys the menu; a temporary
    // from FromHandle or GetSubMenu leaves it alive.
    if (m_hMenu != nullptr && MenuMap::Instance().Permanent(m_hMenu) == this)
        DestroyMenu();
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return MenuMap::Instance().FromHandle(hMenu);
}

void PASCAL CMenu::DeleteTempMap()
{
    MenuMap::Instance().DeleteTemporary();
}

BOOL CMenu::Attach(HMENU hNewMenu)
{
    // ::IsMenu rejects handles that are not live menus, so only a real menu is attached, and only
    // to an empty object.
    if (hNewMenu == nullptr || m_hMenu != nullptr || !::IsMenu(hNewMenu))
        return FALSE;
    return MenuMap::Instance().Attach(*this, hNewMenu);
}

HMENU CMenu::Detach()
{
    return MenuMap::Instance().Detach(*this);
}

BOOL CMenu::CreateMenu()
{
    if (m_hMenu != nullptr)
        return FALSE;
    return afx_detail::AttachNew(*this, ::CreateMenu(), ::DestroyMenu);
}

BOOL CMenu::CreatePopupMenu()
{
    if (m_hMenu != nullptr)
        return FALSE;
    return afx_detail::AttachNew(*this, ::CreatePopupMenu(), ::DestroyMenu);
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs before ::DestroyMenu, so the object lets go of the handle even if destruction
    // fails.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    if (m_hMenu != nullptr)
        return FALSE;
    // Menus load from the resource module handle, not from the instance handle that
    // CBitmap::LoadBitmap uses.
    return afx_detail::AttachNew(*this, ::LoadMenu(AfxGetResourceHandle(), lpszResourceName),
                                 ::DestroyMenu);
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate)
{
    if (m_hMenu != nullptr)
        return FALSE;
    return afx_detail::AttachNew(*this, ::LoadMenuIndirect(lpMenuTemplate), ::DestroyMenu);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // ::EnableMenuItem gives the item's previous state, or -1 for an item that does not exist,
    // which the cast makes 0xFFFFFFFF.
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

UINT CMenu::GetMenuItemCount() const
{
    // A failed count of -1 likewise becomes 0xFFFFFFFF, not 0.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // With no buffer, ::GetMenuString returns the text length without terminator: "Open" gives 4,
    // so the buffer below holds 5.
    const int length = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    // Zero covers an empty label and a missing item alike; both leave rString empty.
    if (length <= 0)
    {
        rString.Empty();
        return 0;
    }
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    const int copied =
        ::GetMenuString(m_hMenu, nIDItem, buffer.data(), static_cast<int>(buffer.size()), nFlags);
    rString = CString(buffer.data(), copied > 0 ? copied : 0);
    return copied;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    // The submenu object comes from FromHandle, so unless an object owns that menu it is a
    // temporary that DeleteTempMap frees, and it is not for keeping.
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // A null window is refused here, before ::TrackPopupMenu sees it.
    if (pWnd == nullptr)
        return FALSE;
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
