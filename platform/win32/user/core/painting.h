// Update regions and the paint pass: invalidation with the rule for child
// windows, what WM_PAINT goes to next, and painting at once (UpdateWindow and
// RedrawWindow's "now" flags). The DCs themselves are window_dcs.h's.
#pragma once

#include "user/core/window_table.h"

namespace orva::user
{

enum class ChildRule
{
    Default, // children too when the window lacks WS_CLIPCHILDREN
    All,
    None,
};

// `rect` in client coordinates; null for the whole client area.
void InvalidateClient(Window& w, const RECT* rect, bool erase, ChildRule rule);
void ValidateClient(Window& w, const RECT* rect, ChildRule rule);
// Everything of a window that just appeared or changed size: frame, client
// area with erasing, and all its children.
void InvalidateEverything(Window& w);
// What a child uncovered in its parent (parent client coordinates), or a
// top-level window has nothing beneath it to repaint.
void InvalidateUncovered(Window& w, const RECT& oldWindowRect);

// The next window WM_PAINT goes to (parents before children), or null.
// Windows whose frame needs painting get WM_NCPAINT on the way.
HWND NextWindowToPaint(HWND filter);
// Sends the pending WM_NCPAINT, WM_ERASEBKGND and WM_PAINT at once.
void PaintNow(HWND hwnd, bool eraseOnly, bool children);
void PaintFrameIfNeeded(HWND hwnd);
// Marks a window's frame for painting (WM_NCPAINT on the next paint pass).
void InvalidateFrame(HWND hwnd);

} // namespace orva::user
