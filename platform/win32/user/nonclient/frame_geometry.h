// Where the parts of a window's non-client area lie in the classic look: the
// frame, the caption bar with its icon, title and buttons; and hit testing
// against them. Painting and the mouse code both work from this layout.
#pragma once

#include "user/winuser.h"

namespace orva::user::nonclient
{

enum class FrameKind
{
    None,
    Border, // WS_BORDER alone: one line of COLOR_WINDOWFRAME
    Dialog, // WS_DLGFRAME or WS_EX_DLGMODALFRAME: raised edge and a face ring
    Thick,  // WS_THICKFRAME: raised edge and border-coloured rings
};

// Every rectangle is in window coordinates (0, 0 is the window's top-left
// corner, which lies at `origin` on the screen). Absent parts are empty.
struct FrameLayout
{
    POINT origin{};
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT window{};
    RECT client{};
    FrameKind kind = FrameKind::None;
    int frame = 0;       // thickness of the outer frame
    RECT caption{};      // the coloured bar
    int captionBand = 0; // the bar and the line beneath it
    RECT sysMenu{};      // HTSYSMENU: the icon's square
    RECT icon{};
    RECT title{};
    RECT close{}, maximize{}, minimize{}, help{};
    bool closeEnabled = false, maximizeEnabled = false, minimizeEnabled = false;
    HICON captionIcon = nullptr;

    bool hasCaption() const { return captionBand > 0; }
    bool empty() const;
};

// The layout of a live window, from what the window calls report of it.
FrameLayout LayOutFrame(HWND hwnd);

// The small icon the caption shows: WM_SETICON's small icon, the class's
// small icon, WM_SETICON's big icon, the class icon; null when none.
HICON CaptionIconOf(HWND hwnd);

// DefWindowProc's WM_NCHITTEST for a point in screen coordinates.
int FrameHitTest(const FrameLayout& f, POINT screen);

// The rectangle of a caption button (HTCLOSE, HTMINBUTTON ...) on the screen.
RECT ButtonOnScreen(const FrameLayout& f, int hit);
RECT ToScreen(const FrameLayout& f, const RECT& windowRect);

// Shown on the screen: visible with every ancestor, its top-level window not
// minimized.
bool IsShowing(HWND hwnd);

} // namespace orva::user::nonclient
