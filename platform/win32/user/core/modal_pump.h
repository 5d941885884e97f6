// The message pump of the frame's own modal loops (popup menus, caption
// buttons held down, moving a window by its caption): the next message from
// the queue, waiting for one if need be.
#pragma once

#include "user/winuser.h"

namespace orva::user
{

// False at WM_QUIT, which is posted again for the loop outside to see.
bool NextModalMessage(MSG& msg);

bool IsMouseMessage(UINT message);
bool IsKeyMessage(UINT message);

} // namespace orva::user
