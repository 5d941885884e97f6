// What the menu files share, and what the folder offers the others: the
// live menus behind HMENUs, the layout and drawing of an open popup, and the
// popup menu's modal loop. The non-client code opens the system menu through
// TrackMenu and drops a window's system menu with DestroyMenuTree; the rest
// is for menus/ alone.
#pragma once

#include "user/winuser.h"

#include <string>
#include <vector>

namespace orva::user::menus
{

// The menu table. A handle names a slot and its generation, so a stale or
// foreign handle finds nothing.
struct MenuItem
{
    UINT flags = 0;  // MF_ type and state bits (MF_POPUP, MF_SEPARATOR, MF_GRAYED ...)
    UINT_PTR id = 0; // the command; for MF_POPUP the submenu's handle
    HMENU submenu = nullptr;
    std::string text;   // MF_STRING items; may hold "&" mnemonics and a "\t" accelerator
    ULONG_PTR data = 0; // MF_BITMAP's bitmap or MF_OWNERDRAW's item data

    bool Separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool Popup() const { return submenu != nullptr; }
    bool Enabled() const { return (flags & (MF_GRAYED | MF_DISABLED)) == 0; }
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
    MenuItem* Item() const { return menu != nullptr ? &menu->items[index] : nullptr; }
};
ItemRef FindItem(Menu& menu, UINT idOrPosition, UINT flags);

// Destroys a menu and, through its popup items, every submenu.
void DestroyMenuTree(HMENU menu);

// The character after the single '&' of an item's text, lower case; 0 for none.
char MnemonicOf(const std::string& text);

// The popup menu's modal loop: the menu windows, selection by mouse and
// keyboard, submenus, the notifications to the owner, and what was chosen.
// TrackPopupMenu and the system menu both run through it.
struct TrackOptions
{
    UINT flags = 0;           // TPM_ flags
    bool system = false;      // the window's system menu
    bool selectFirst = false; // opened from the keyboard
    bool fromIcon = false;    // opened by a press on the caption icon
    RECT icon{};              // that icon on the screen, for the double click that closes
    DWORD openTime = 0;
};

struct TrackResult
{
    bool ok = false; // false: could not start (error set)
    bool chosen = false;
    UINT_PTR command = 0;
    bool byMouse = false;
    POINT at{};
    bool closeRequested = false; // a double click on the caption icon
};

TrackResult TrackMenu(HMENU menu, HWND owner, int x, int y, const TrackOptions& options);

// A menu's items changed: an open popup showing it is laid out again.
void MenuChanged(HMENU menu);

// The menu windows' class, registered on first use.
LPCSTR MenuWindowClass();
// Paints a menu window of the open menu (its WM_PAINT).
void PaintMenuWindow(HWND hwnd, HDC hdc);

// Where the items of a popup menu lie in its window, in the classic metrics:
// a 3-pixel frame, string items as high as the menu font needs, thin
// separators, a column for check marks on the left and one for submenu arrows
// on the right, and accelerator texts (after a tab) in a column of their own.
struct PopupLayout
{
    SIZE size{};               // the popup window
    std::vector<RECT> items;   // client coordinates, one per item
    int textOffset = 0;        // from an item's left edge to its text
    int acceleratorOffset = 0; // from an item's left edge to its accelerator text
};

inline constexpr int kPopupFrame = 3;

PopupLayout LayOutPopup(const Menu& menu);
// The item under a client point, or -1.
int PopupItemAt(const PopupLayout& layout, POINT client);

// An item's text split at its tab: the label and the accelerator.
std::string LabelOf(const std::string& text);
std::string AcceleratorOf(const std::string& text);

// Drawing an open popup menu in the classic look: a raised frame, items in
// the menu font with their mnemonics underlined, the selected item in the
// highlight colours, grayed items embossed, etched separators, check marks
// and submenu arrows.
void PaintPopup(HDC hdc, const Menu& menu, const PopupLayout& layout, int selected);

} // namespace orva::user::menus
