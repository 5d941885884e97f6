// The system menu each window with WS_SYSMENU has: the standard items for its
// styles, made on first use, grayed as its state says, and dropped with the
// window. Showing it is the menu tracker's job.
#pragma once

#include "user/winuser.h"

namespace orva::user::nonclient
{

// The window's system menu, made if needed; null without WS_SYSMENU.
HMENU SystemMenuOf(HWND hwnd);
// Grays and enables the standard items as the window's styles and state say.
void UpdateSystemMenu(HWND hwnd);
void ForgetSystemMenu(HWND hwnd);

} // namespace orva::user::nonclient
