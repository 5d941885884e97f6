// The window system's hooks for its other parts (dialogs and controls, frames
// and menus) and for tests: predefined classes, the non-client area, geometry
// shared with the frame code, and counts. Not part of <windows.h>.
#pragma once

#include "user/winuser.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orva::user
{

// Predefined classes. RegisterSystemClasses (predefined_classes.cpp) is called
// once, before the first class is looked up or registered; it registers each
// predefined class ("Button", "Static", the dialog class WC_DIALOG ...)
// through RegisterSystemClass. System classes belong to no module, are found
// for every hInstance and cannot be unregistered. A class registered by
// integer atom (MAKEINTATOM(0x8002)) is also found as "#32770".
void RegisterSystemClasses();
ATOM RegisterSystemClass(const WNDCLASSEXA& wc);

// The frame: DefWindowProc offers every message to FrameDefWindowProc first
// (frame_default.cpp; the frames and menus code replaces that file). A value
// means "handled, return this"; nothing lets DefWindowProc do its own part.
// The core sends WM_NCPAINT (wParam 1: the whole frame) when a window's frame
// needs painting: when it is first shown, sized, activated or deactivated,
// its text changes, or RedrawWindow asks with RDW_FRAME; GetWindowDC and
// GetDCEx(DCX_WINDOW) give a DC on the whole window for it. WM_NCHITTEST
// answers decide which mouse messages a window gets (client or non-client).
std::optional<LRESULT> FrameDefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The frame's thickness on each side for these styles, in the classic metrics:
// what AdjustWindowRectEx adds and the default WM_NCCALCSIZE takes away.
// `top` includes the caption (and a menu bar when `menu`).
RECT FrameInsets(DWORD style, DWORD exStyle, bool menu);
// Marks a window's frame for painting (WM_NCPAINT on the next paint pass).
void InvalidateFrame(HWND hwnd);

// The icons WM_SETICON stored (ICON_BIG / ICON_SMALL); null when none.
HICON WindowIcon(HWND hwnd, int which);
// The text the window keeps, as the caption shows it: read without sending
// WM_GETTEXT, which GetWindowText would.
std::string WindowTextOf(HWND hwnd);

// A top-level window's surface at the host: whether it has one, and the
// small icon (`side` pixels square, 0x00RRGGBB, none for 0) the host shows.
bool HasHostSurface(HWND top);
void SetHostIcon(HWND top, int side, std::span<const std::uint32_t> pixels);

// A window of the window system's own: neither stale, foreign nor the
// desktop. CheckLiveWindow sets ERROR_INVALID_WINDOW_HANDLE when it is not,
// as the calls that take a window do.
bool IsLiveWindow(HWND hwnd);
bool CheckLiveWindow(HWND hwnd);

// For tests: windows alive (the desktop not counted).
std::size_t LiveWindowCount();

} // namespace orva::user
