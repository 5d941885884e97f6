// The live menus behind HMENUs and their items. A handle names a slot and its
// generation, so a stale or foreign handle finds nothing. The item calls, the
// system menu and popup tracking live in the files beside.
#pragma once

#include "user/winuser.h"

#include <string>
#include <vector>

namespace orva::user::menus
{

struct MenuItem
{
    UINT flags = 0;  // MF_ type and state bits (MF_POPUP, MF_SEPARATOR, MF_GRAYED ...)
    UINT_PTR id = 0; // the command; for MF_POPUP the submenu's handle
    HMENU submenu = nullptr;
    std::string text;   // MF_STRING items; may hold "&" mnemonics and a "\t" accelerator
    ULONG_PTR data = 0; // MF_BITMAP's bitmap or MF_OWNERDRAW's item data

    bool separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool popup() const { return submenu != nullptr; }
    bool enabled() const { return (flags & (MF_GRAYED | MF_DISABLED)) == 0; }
};

struct Menu
{
    HMENU handle = nullptr;
    bool popup = false; // made by CreatePopupMenu
    std::vector<MenuItem> items;
};

HMENU AddMenu(bool popup);
void RemoveMenuEntry(HMENU menu);
// The menu behind a handle; null for stale or foreign handles.
Menu* LookUpMenu(HMENU menu);
// As LookUpMenu, setting ERROR_INVALID_MENU_HANDLE when there is none.
Menu* CheckedMenu(HMENU menu);

// An item by command (searching submenus too, depth first) or by position.
struct ItemRef
{
    Menu* menu = nullptr;
    std::size_t index = 0;
    MenuItem* item() const { return menu != nullptr ? &menu->items[index] : nullptr; }
};
ItemRef FindItem(Menu& menu, UINT idOrPosition, UINT flags);

// Destroys a menu and, through its popup items, every submenu.
void DestroyMenuTree(HMENU menu);

// The character after the single '&' of an item's text, lower case; 0 for none.
char MnemonicOf(const std::string& text);

} // namespace orva::user::menus
