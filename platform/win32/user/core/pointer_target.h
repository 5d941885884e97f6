// Where the pointer is and which window its input goes to: the capture
// window, or else the one under the pointer, found among the top-level
// windows in z-order and then down their visible, enabled children, asking
// each with WM_NCHITTEST (HTTRANSPARENT passes the point to what lies beneath).
#pragma once

#include "user/winuser.h"

namespace orva::user
{

struct PointerTarget
{
    HWND hwnd = nullptr; // null: no window there
    int hit = HTNOWHERE;
    bool disabledTop = false; // a disabled top-level window, which gets only HTERROR
};

PointerTarget PointerTargetAt(POINT screen);
// The window that mouse input at `screen` would go to without capture, or
// null (none there, or a disabled top-level window).
HWND WindowAtPoint(POINT screen);

// As the last mouse event (or SetCursorPos) left it.
POINT CursorPosition();
void MoveCursor(POINT screen);

} // namespace orva::user
