// What DefWindowProc needs from the positioning code.
#pragma once

#include "user/winuser.h"

namespace orva::user
{

// WM_WINDOWPOSCHANGED's default: WM_MOVE and WM_SIZE for what changed.
void SendSizeAndMove(HWND hwnd, const WINDOWPOS& pos);

} // namespace orva::user
