// The icon the host shows for a top-level window (taskbar, its own title
// bar): the caption's icon, or what WM_QUERYDRAGICON offers for a window
// whose class has no icon when it is minimized.
#pragma once

#include "user/winuser.h"

namespace orva::user::nonclient
{

// Gives the host the icon's pixels, unless it already has this one.
void OfferIconToHost(HWND hwnd, HICON icon);
// Before a window is minimized: the icon that stands for it.
void PrepareIconicIcon(HWND hwnd);

} // namespace orva::user::nonclient
