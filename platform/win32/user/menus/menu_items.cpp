// Making menus and changing their items: CreateMenu, AppendMenu and its
// relatives, enabling and checking items, and reading them back.
#include "user/menus/menus.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>
#include <cstring>

using namespace orva::user;
using namespace orva::user::menus;

namespace
{

// MakeItem keeps only the kState and kType bits of the caller's flags. Lookup bits such as
// MF_BYPOSITION are not kept on the item.
constexpr UINT kState = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT kType =
    MF_POPUP | MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP;
// GetMenuState reports only these bits, so MF_DEFAULT and MF_HELP stay hidden from it.
constexpr UINT kReported = MF_CHECKED | MF_DISABLED | MF_GRAYED | MF_HILITE | MF_MENUBARBREAK |
                           MF_MENUBREAK | MF_OWNERDRAW | MF_POPUP | MF_SEPARATOR | MF_BITMAP;

// True when `inner` is `outer` or holds it somewhere below: attaching it as a
// submenu of `outer` would make a loop.
bool Contains(HMENU inner, HMENU outer, int depth = 0)
{
    // A menu counts as containing itself, so a menu can't be attached as its own submenu either.
    // The depth cap of 32 bounds the walk.
    if (inner == outer)
        return true;
    Menu* m = LookUpMenu(inner);
    if (m == nullptr || depth > 32)
        return false;
    for (const MenuItem& item : m->items)
        if (item.submenu != nullptr && Contains(item.submenu, outer, depth + 1))
            return true;
    return false;
}

// Fills `out` for AppendMenuA, InsertMenuA and ModifyMenuA, and fails without touching the menu.
// For MF_POPUP the id is the submenu's handle. A bad handle leaves CheckedMenu's error set, and a
// loop sets ERROR_INVALID_PARAMETER. For example, if B is a submenu of A, attaching A under B is
// refused.
bool MakeItem(const Menu& owner, UINT flags, UINT_PTR id, LPCSTR text, MenuItem& out)
{
    out = MenuItem{};
    out.flags = flags & (kState | kType);
    out.id = id;
    if ((flags & MF_POPUP) != 0)
    {
        auto sub = reinterpret_cast<HMENU>(id);
        if (CheckedMenu(sub) == nullptr)
            return false;
        if (Contains(sub, owner.handle))
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        out.submenu = sub;
    }
    // A separator keeps no text and no data, and loses any popup, bitmap or owner-draw type bit.
    if ((flags & MF_SEPARATOR) != 0)
        out.flags &= ~(MF_POPUP | MF_BITMAP | MF_OWNERDRAW);
    else if ((flags & (MF_BITMAP | MF_OWNERDRAW)) != 0)
        out.data = reinterpret_cast<ULONG_PTR>(text);
    else if (text != nullptr && !IS_INTRESOURCE(text))
        out.text = text;
    return true;
}

Menu* MenuOrNull(HMENU hMenu)
{
    return CheckedMenu(hMenu);
}

// ERROR_MENU_ITEM_NOT_FOUND is set only when the handle itself was valid. A bad handle keeps
// CheckedMenu's error.
ItemRef Find(HMENU hMenu, UINT item, UINT flags)
{
    Menu* m = MenuOrNull(hMenu);
    if (m == nullptr)
        return {};
    ItemRef ref = FindItem(*m, item, flags);
    if (ref.menu == nullptr)
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return ref;
}

// The change is reported for the menu that actually holds the item. Found by command, that may be
// a submenu of the handle the caller passed.
void Changed(const ItemRef& ref)
{
    if (ref.menu != nullptr)
        MenuChanged(ref.menu->handle);
}

} // namespace

HMENU WINAPI CreateMenu()
{
    HMENU m = AddMenu(false);
    if (m == nullptr)
        SetLastError(ERROR_NO_MORE_USER_HANDLES);
    return m;
}

HMENU WINAPI CreatePopupMenu()
{
    HMENU m = AddMenu(true);
    if (m == nullptr)
        SetLastError(ERROR_NO_MORE_USER_HANDLES);
    return m;
}

// Popup items' submenus are destroyed too. MenuChanged then lets an open menu loop notice; a level
// whose menu is gone ends the loop at its next turn.
BOOL WINAPI DestroyMenu(HMENU hMenu)
{
    if (CheckedMenu(hMenu) == nullptr)
        return FALSE;
    DestroyMenuTree(hMenu);
    MenuChanged(hMenu);
    return TRUE;
}

BOOL WINAPI IsMenu(HMENU hMenu)
{
    // Unlike CheckedMenu, this sets no error.
    return LookUpMenu(hMenu) != nullptr;
}

BOOL WINAPI AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    Menu* m = CheckedMenu(hMenu);
    if (m == nullptr)
        return FALSE;
    MenuItem item;
    if (!MakeItem(*m, uFlags, uIDNewItem, lpNewItem, item))
        return FALSE;
    m->items.push_back(std::move(item));
    MenuChanged(hMenu);
    return TRUE;
}

BOOL WINAPI InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem,
                        LPCSTR lpNewItem)
{
    Menu* m = CheckedMenu(hMenu);
    if (m == nullptr)
        return FALSE;
    Menu* target = m;
    std::size_t at = m->items.size();
    // A position past the end is clamped, so position 99 in a 3-item menu appends the item as item
    // 3.
    if ((uFlags & MF_BYPOSITION) != 0)
        at = std::min<std::size_t>(uPosition, m->items.size());
    else
    {
        // By command, the new item goes before the found one, in whichever menu holds it (possibly
        // a submenu). The loop check in MakeItem is then made against that menu.
        ItemRef ref = FindItem(*m, uPosition, MF_BYCOMMAND);
        if (ref.menu == nullptr)
        {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return FALSE;
        }
        target = ref.menu;
        at = ref.index;
    }
    MenuItem item;
    if (!MakeItem(*target, uFlags, uIDNewItem, lpNewItem, item))
        return FALSE;
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    MenuChanged(target->handle);
    return TRUE;
}

BOOL WINAPI ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem,
                        LPCSTR lpNewItem)
{
    ItemRef ref = Find(hMnu, uPosition, uFlags);
    if (ref.menu == nullptr)
        return FALSE;
    MenuItem item;
    if (!MakeItem(*ref.menu, uFlags, uIDNewItem, lpNewItem, item))
        return FALSE;
    // The submenu an item opened goes with the item it is replaced by.
    const HMENU old = ref.Item()->submenu;
    *ref.Item() = std::move(item);
    // The old submenu is destroyed only when the new item doesn't reuse the same one. The new item
    // is read after the assignment, so this compares against what was just stored.
    if (old != nullptr && old != ref.Item()->submenu)
        DestroyMenuTree(old);
    Changed(ref);
    return TRUE;
}

BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    ItemRef ref = Find(hMenu, uPosition, uFlags);
    if (ref.menu == nullptr)
        return FALSE;
    // Unlike DeleteMenu, a removed popup item's submenu is left alive.
    ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
    Changed(ref);
    return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    ItemRef ref = Find(hMenu, uPosition, uFlags);
    if (ref.menu == nullptr)
        return FALSE;
    // The submenu is read before the erase, since erasing invalidates the item.
    const HMENU sub = ref.Item()->submenu;
    ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
    if (sub != nullptr)
        DestroyMenuTree(sub);
    Changed(ref);
    return TRUE;
}

BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    ItemRef ref = Find(hMenu, uIDEnableItem, uEnable);
    // When the item is not found the result is -1. Otherwise it is the previous MF_GRAYED and
    // MF_DISABLED bits. Only those two bits of uEnable are stored; its MF_BYPOSITION bit only
    // chooses how the item is looked up.
    if (ref.menu == nullptr)
        return -1;
    MenuItem& item = *ref.Item();
    const UINT previous = item.flags & (MF_GRAYED | MF_DISABLED);
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    // The menu is reported only when the bits really changed, so an open menu is not laid out
    // again for nothing.
    if (previous != (item.flags & (MF_GRAYED | MF_DISABLED)))
        Changed(ref);
    return static_cast<BOOL>(previous);
}

DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    ItemRef ref = Find(hMenu, uIDCheckItem, uCheck);
    // When the item is not found the result is -1. Otherwise it is the previous MF_CHECKED bit.
    if (ref.menu == nullptr)
        return static_cast<DWORD>(-1);
    MenuItem& item = *ref.Item();
    const UINT previous = item.flags & MF_CHECKED;
    item.flags = (item.flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    if (previous != (item.flags & MF_CHECKED))
        Changed(ref);
    return previous;
}

BOOL WINAPI CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags)
{
    // The group runs from item `first` to item `last` of one menu, which must
    // hold the item to check; by command, the ends are found as items are.
    const ItemRef from = Find(hmenu, first, flags);
    // By command, each end is searched for through the whole tree, like the checked item.
    const ItemRef to = Find(hmenu, last, flags);
    const ItemRef checked = Find(hmenu, check, flags);
    if (from.menu == nullptr || to.menu == nullptr || checked.menu == nullptr)
        return FALSE;
    // All three items must be in one menu, in order. For example, first 2, last 5 and check 3
    // pass, while check 6, or first 5 with last 2, fail.
    if (from.menu != to.menu || checked.menu != from.menu || from.index > to.index ||
        checked.index < from.index || checked.index > to.index)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Separators in the range keep their flags. Every other item loses its check and radio mark,
    // and only the checked index gets both back.
    for (std::size_t i = from.index; i <= to.index; ++i)
    {
        MenuItem& item = from.menu->items[i];
        if (item.Separator())
            continue;
        item.flags &= ~(MF_CHECKED | MFT_RADIOCHECK);
        if (i == checked.index)
            item.flags |= MF_CHECKED | MFT_RADIOCHECK;
    }
    // The menu is reported once for the whole group.
    Changed(from);
    return TRUE;
}

int WINAPI GetMenuItemCount(HMENU hMenu)
{
    Menu* m = CheckedMenu(hMenu);
    // A bad handle gives -1, with CheckedMenu's error set.
    return m != nullptr ? static_cast<int>(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU hMenu, int nPos)
{
    Menu* m = CheckedMenu(hMenu);
    if (m == nullptr || nPos < 0 || static_cast<std::size_t>(nPos) >= m->items.size())
        return static_cast<UINT>(-1);
    const MenuItem& item = m->items[static_cast<std::size_t>(nPos)];
    // A popup item has no command, so it gives -1.
    return item.Popup() ? static_cast<UINT>(-1) : static_cast<UINT>(item.id);
}

UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    ItemRef ref = Find(hMenu, uId, uFlags);
    if (ref.menu == nullptr)
        return static_cast<UINT>(-1);
    const MenuItem& item = *ref.Item();
    // For a popup item, the submenu's item count (capped at 255) goes in bits 8 to 15 and only the
    // low byte of the flags is kept. For example, a 300-item submenu gives 0xFF00 plus the low
    // flag bits.
    if (Menu* sub = LookUpMenu(item.submenu))
        return (static_cast<UINT>(std::min<std::size_t>(sub->items.size(), 0xFF)) << 8) |
               (item.flags & kReported & 0xFF);
    return item.flags & kReported;
}

int WINAPI GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags)
{
    ItemRef ref = Find(hMenu, uIDItem, flags);
    if (ref.menu == nullptr)
        return 0;
    const MenuItem& item = *ref.Item();
    // Separators, bitmap items and owner-drawn items report empty text.
    const std::string& text =
        (item.flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) != 0 ? std::string() : item.text;
    if (lpString == nullptr)
        return static_cast<int>(text.size());
    if (cchMax <= 0)
        return 0;
    // One character is kept back for the terminator. For example, "Open" with cchMax 3 copies "Op"
    // and returns 2.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(cchMax - 1));
    std::memcpy(lpString, text.data(), n);
    lpString[n] = '\0';
    return static_cast<int>(n);
}

HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos)
{
    Menu* m = CheckedMenu(hMenu);
    if (m == nullptr || nPos < 0 || static_cast<std::size_t>(nPos) >= m->items.size())
        return nullptr;
    // This is null when the item at that position is not a popup.
    return m->items[static_cast<std::size_t>(nPos)].submenu;
}

BOOL WINAPI SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos)
{
    Menu* m = CheckedMenu(hMenu);
    if (m == nullptr)
        return FALSE;
    // chosen equal to the size means no item. uItem of -1 leaves it so, which clears MF_DEFAULT
    // from every item.
    std::size_t chosen = m->items.size();
    if (uItem != static_cast<UINT>(-1))
    {
        // The first match wins. By command, only this menu's own items are compared, not those of
        // its submenus.
        for (std::size_t i = 0; i < m->items.size() && chosen == m->items.size(); ++i)
            if (fByPos ? i == uItem : (!m->items[i].Popup() && m->items[i].id == uItem))
                chosen = i;
        if (chosen == m->items.size())
        {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return FALSE;
        }
    }
    // Afterwards at most one item of the menu carries MF_DEFAULT.
    for (std::size_t i = 0; i < m->items.size(); ++i)
        m->items[i].flags =
            i == chosen ? (m->items[i].flags | MF_DEFAULT) : (m->items[i].flags & ~MF_DEFAULT);
    MenuChanged(hMenu);
    return TRUE;
}

UINT WINAPI GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags)
{
    Menu* m = CheckedMenu(hMenu);
    // With GMDI_GOINTOPOPUPS, the walk follows the default item down into its popups, for at most
    // 32 levels. A bad handle skips the loop and gives -1.
    for (int depth = 0; m != nullptr && depth < 32; ++depth)
    {
        auto it = std::find_if(m->items.begin(), m->items.end(),
                               [](const MenuItem& i) { return (i.flags & MF_DEFAULT) != 0; });
        if (it == m->items.end())
            return static_cast<UINT>(-1);
        // A disabled default gives -1 unless GMDI_USEDISABLED is set. This is checked again at
        // each level descended.
        if (!it->Enabled() && (gmdiFlags & GMDI_USEDISABLED) == 0)
            return static_cast<UINT>(-1);
        Menu* sub = LookUpMenu(it->submenu);
        if (sub != nullptr && (gmdiFlags & GMDI_GOINTOPOPUPS) != 0)
        {
            m = sub;
            continue;
        }
        // By position, the result is the index within the deepest menu reached, not within hMenu.
        if (fByPos)
            return static_cast<UINT>(it - m->items.begin());
        // A popup default that was not descended into has no command, so it gives -1.
        return sub != nullptr ? static_cast<UINT>(-1) : static_cast<UINT>(it->id);
    }
    return static_cast<UINT>(-1);
}
