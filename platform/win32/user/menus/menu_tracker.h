// The popup menu's modal loop: the menu windows, selection by mouse and
// keyboard, submenus, the notifications to the owner, and what was chosen.
// TrackPopupMenu and the system menu both run through it.
#pragma once

#include "user/winuser.h"

namespace orva::user::menus
{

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

} // namespace orva::user::menus
