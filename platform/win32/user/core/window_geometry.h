// The classic frame's thickness, which AdjustWindowRectEx adds, the default
// WM_NCCALCSIZE takes away and a maximized window puts off the screen.
#pragma once

#include "user/winuser.h"

namespace orva::user
{

// On each side for these styles; `top` includes the caption (and a menu bar
// when `menu`).
RECT FrameInsets(DWORD style, DWORD exStyle, bool menu);

} // namespace orva::user
