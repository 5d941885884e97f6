// What the core offers the rest of the window system (nonclient/, menus/,
// dialogs/, controls/) besides the Windows API: the frame and system-class
// hooks, a few facts about windows read without messages, the pump and fonts
// of the frame's and menus' own loops and drawing, the shape of a handle
// table (handle_records.h, which the menus' table shares), and a count for
// tests. The core's other headers beside this one are for the core alone.
// Not part of <windows.h>.
#pragma once

#include "user/core/handle_records.h"
#include "user/winuser.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orva::user
{

// Predefined classes. RegisterSystemClasses (controls/predefined_classes.cpp)
// is called once, before the first class is looked up or registered; it
// registers each predefined class ("Button", "Static", the dialog class
// WC_DIALOG ...) through RegisterSystemClass. System classes belong to no
// module, are found for every hInstance and cannot be unregistered. A class
// registered by integer atom (MAKEINTATOM(0x8002)) is also found as "#32770".
namespace controls
{
void RegisterSystemClasses();
}
ATOM RegisterSystemClass(const WNDCLASSEXA& wc);

// The frame: DefWindowProc offers every message to FrameDefWindowProc first
// (nonclient/frame_default.cpp). A value means "handled, return this";
// nothing lets DefWindowProc do its own part. The core sends WM_NCPAINT
// (wParam 1: the whole frame) when a window's frame needs painting: when it
// is first shown, sized, activated or deactivated, its text changes, or
// RedrawWindow asks with RDW_FRAME; GetWindowDC and GetDCEx(DCX_WINDOW) give
// a DC on the whole window for it. WM_NCHITTEST answers decide which mouse
// messages a window gets (client or non-client).
namespace nonclient
{
std::optional<LRESULT> FrameDefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
}

// A window of the window system's own: neither stale, foreign nor the
// desktop. CheckLiveWindow sets ERROR_INVALID_WINDOW_HANDLE when it is not,
// as the calls that take a window do.
bool IsLiveWindow(HWND hwnd);
bool CheckLiveWindow(HWND hwnd);

// The icons WM_SETICON stored (ICON_BIG / ICON_SMALL); null when none.
HICON WindowIcon(HWND hwnd, int which);
// The text the window keeps, as the caption shows it: read without sending
// WM_GETTEXT, which GetWindowText would.
std::string WindowTextOf(HWND hwnd);

// A top-level window's surface at the host: whether it has one, and the
// small icon (`side` pixels square, 0x00RRGGBB, none for 0) the host shows.
bool HasHostSurface(HWND top);
void SetHostIcon(HWND top, int side, std::span<const std::uint32_t> pixels);

// The message pump of the frame's own modal loops (popup menus, caption
// buttons held down, moving a window by its caption): the next message from
// the queue, waiting for one if need be. False at WM_QUIT, which is posted
// again for the loop outside to see.
bool NextModalMessage(MSG& msg);
bool IsMouseMessage(UINT message);
bool IsKeyMessage(UINT message);
// True once the desktop asked the program to end (its windows get close
// requests for it): a loop waiting for the user to let a button go ends at
// once.
bool DesktopAskedToEnd();

// The fonts the frames and menus draw with, in the classic scheme: the
// caption font (8-point MS Sans Serif, bold) and the menu font (the same,
// normal). Each call makes a new font; the caller deletes it.
HFONT CreateCaptionFont();
HFONT CreateMenuFont(bool bold);

// Selects a font into a DC for one scope and deletes it afterwards.
class ScopedFont
{
public:
    ScopedFont(HDC hdc, HFONT font);
    ~ScopedFont();
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    HDC m_hdc;
    HFONT m_font;
    HGDIOBJ m_old;
};

// For tests: windows alive (the desktop not counted).
std::size_t LiveWindowCount();

} // namespace orva::user
