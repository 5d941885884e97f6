// What the frame code remembers of each window between messages: whether its
// caption is drawn active (WM_NCACTIVATE), which caption button is held down,
// and the icon last given to the host for it.
#pragma once

#include "user/winuser.h"

namespace orva::user::nonclient
{

struct FrameState
{
    bool activeKnown = false;
    bool active = false;
    int pressed = HTNOWHERE; // the caption button drawn pushed
    HICON hostIcon = nullptr;
    HICON queriedIcon = nullptr; // WM_QUERYDRAGICON's answer, for a window with no icon
};

FrameState& FrameStateOf(HWND hwnd);
void ForgetFrameState(HWND hwnd);
// As the last WM_NCACTIVATE said, or whether the window is the active one.
bool IsCaptionActive(HWND hwnd);

} // namespace orva::user::nonclient
