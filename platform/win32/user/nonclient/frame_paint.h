// Painting the non-client area: DefWindowProc's WM_NCPAINT, and the caption
// alone when the window is activated or a caption button is pressed.
#pragma once

#include "user/winuser.h"

namespace orva::user::nonclient
{

void PaintFrame(HWND hwnd);
void PaintCaption(HWND hwnd);

} // namespace orva::user::nonclient
