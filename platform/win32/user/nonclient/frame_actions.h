// What the mouse and keyboard do to a frame through DefWindowProc: a caption
// button held and released, the window moved by its caption, and the system
// menu opened from the icon, the keyboard or a right click.
#pragma once

#include "user/winuser.h"

namespace orva::user::nonclient
{

// A press on HTCLOSE, HTMINBUTTON, HTMAXBUTTON or HTHELP: the button shows
// pushed while the pointer stays over it, and a release over it sends the
// button's WM_SYSCOMMAND.
void TrackCaptionButton(HWND hwnd, int hit, POINT screen);

// SC_MOVE from the caption: the window follows the pointer until the button
// is released; Escape puts it back.
void MoveByCaption(HWND hwnd, POINT screen);

enum class SystemMenuOpening
{
    Keyboard, // Alt+Space: below the icon, first item selected
    Icon,     // a press on the icon: below it, the button still held
    AtPoint,  // a right click on the caption: at the pointer
};
// Shows the system menu and posts WM_SYSCOMMAND for what is chosen.
void OpenSystemMenu(HWND hwnd, SystemMenuOpening how, POINT screen);

} // namespace orva::user::nonclient
