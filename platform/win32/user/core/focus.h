// Keyboard focus, activation of top-level windows and mouse capture, and what
// happens to each when a window is disabled, hidden or destroyed.
#pragma once

#include "user/core/window_table.h"

namespace orva::user
{

HWND FocusWindow();
HWND ActiveWindow();
HWND CaptureWindow();

// Activates `top` (a top-level window, or null for none) with WA_ACTIVE or
// WA_CLICKACTIVE; deactivates the one active before.
void Activate(HWND top, int cause);
// The desktop gave `top` the keyboard, or the user clicked it. While `top`
// is disabled (a modal box is open) the popup it owns that was last active
// is activated instead, and the desktop is told again that it keeps the
// keyboard, as the real system's rule for GetLastActivePopup has it.
void ActivateFromDesktop(HWND top, int cause);
// The window `leaving` is hidden, minimized or destroyed: activate another.
void ActivateOtherThan(HWND leaving);
// Before `w` and its children go away or are disabled: focus and capture
// inside them are given up.
void ReleaseFocusAndCapture(Window& w);

} // namespace orva::user
