// The handle table of menus and the lookups every menu call shares.
#include "user/menus/menus.h"

#include "user/core/window_system.h"

#include "winerror.h"

#include <cctype>
#include <cstdint>

namespace orva::user::menus
{
namespace
{

// Slot 0 is never handed out. The tag keeps menu handles apart from window handles.
constexpr win32::HandleLayout kLayout{
    .tag = std::uintptr_t{0x4D} << 24, .lastGeneration = 0xFF, .firstSlot = 1};

// Initialised as a constant, as the window table is.
constinit HandleRecords<Menu, HMENU> g_menus{kLayout, ERROR_INVALID_MENU_HANDLE};

HandleRecords<Menu, HMENU>& Menus()
{
    return g_menus;
}

bool FindByCommand(Menu& menu, UINT id, ItemRef& out, int depth)
{
    // The search is depth first and the first match wins. Popup items are searched into but never
    // matched. The depth cap of 32 stops a submenu loop.
    if (depth > 32)
        return false;
    for (std::size_t i = 0; i < menu.items.size(); ++i)
    {
        MenuItem& item = menu.items[i];
        if (!item.Popup() && item.id == id)
        {
            out = {&menu, i};
            return true;
        }
        if (Menu* sub = LookUpMenu(item.submenu))
            if (FindByCommand(*sub, id, out, depth + 1))
                return true;
    }
    return false;
}

void DestroyTree(HMENU handle, int depth)
{
    Menu* menu = LookUpMenu(handle);
    if (menu == nullptr || depth > 32)
        return;
    // The submenu handles are gathered before the entry is removed, so the recursion never reads
    // the removed menu. A submenu reached twice is stale the second time and is skipped.
    std::vector<HMENU> subs;
    for (const MenuItem& item : menu->items)
        if (item.submenu != nullptr)
            subs.push_back(item.submenu);
    RemoveMenuEntry(handle);
    for (HMENU sub : subs)
        DestroyTree(sub, depth + 1);
}

} // namespace

HMENU AddMenu(bool popup)
{
    // Add returns null when the table can take no more menus.
    Menu* added = Menus().Add();
    if (added == nullptr)
        return nullptr;
    added->popup = popup;
    return added->handle;
}

void RemoveMenuEntry(HMENU menu)
{
    Menus().Remove(menu);
}

Menu* LookUpMenu(HMENU menu)
{
    return Menus().Find(menu);
}

Menu* CheckedMenu(HMENU menu)
{
    return Menus().Checked(menu);
}

ItemRef FindItem(Menu& menu, UINT idOrPosition, UINT flags)
{
    // By position, only this menu is looked at, and a position past the end gives an empty ref. By
    // command, submenus are searched as well.
    ItemRef ref;
    if ((flags & MF_BYPOSITION) != 0)
    {
        if (idOrPosition < menu.items.size())
            ref = {&menu, idOrPosition};
        return ref;
    }
    FindByCommand(menu, idOrPosition, ref, 0);
    return ref;
}

void DestroyMenuTree(HMENU menu)
{
    DestroyTree(menu, 0);
}

char MnemonicOf(const std::string& text)
{
    // Only the text before a tab counts, and an ampersand in the last place is ignored. "&File"
    // gives 'f', "A && &B" gives 'b', and "Go\t&X" gives 0.
    for (std::size_t i = 0; i + 1 < text.size() && text[i] != '\t'; ++i)
        if (text[i] == '&')
        {
            if (text[i + 1] != '&')
                return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
            ++i; // "&&" is a plain ampersand
        }
    return 0;
}

} // namespace orva::user::menus
