// What the non-client files share: the classic frame's layout and hit
// testing, what each window's frame remembers, painting it, the caption
// buttons, moving by the caption, the host icon and the system menu. The
// folder offers the rest of the window system nothing but the frame hook
// (FrameDefWindowProc, declared in core/window_system.h) and GetSystemMenu;
// showing the system menu is left to menus/.
#pragma once

#include "user/winuser.h"

namespace orva::user::nonclient
{

// Layout: where the parts of a window's non-client area lie in the classic
// look (the frame, the caption bar with its icon, title and buttons).
// Painting and the mouse code both work from it.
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

    bool HasCaption() const { return captionBand > 0; }
    bool Empty() const;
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

// State: what the frame code remembers of each window between messages:
// whether its caption is drawn active (WM_NCACTIVATE), which caption button
// is held down, and the icon last given to the host for it.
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

// Painting: DefWindowProc's WM_NCPAINT, and the caption alone when the
// window is activated or a caption button is pressed.
void PaintFrame(HWND hwnd);
void PaintCaption(HWND hwnd);

// What the mouse and keyboard do to a frame through DefWindowProc.

// A press on HTCLOSE, HTMINBUTTON, HTMAXBUTTON or HTHELP: the button shows
// pushed while the pointer stays over it, and a release over it sends the
// button's WM_SYSCOMMAND.
void TrackCaptionButton(HWND hwnd, int hit, POINT screen);

// SC_MOVE from the caption: the window follows the pointer until the button
// is released; Escape puts it back.
void MoveByCaption(HWND hwnd, POINT screen);

enum class SystemMenuOpening
{
    Keyboard, // Alt+Space: below the icon, first item selected
    Icon,     // a press on the icon: below it, the button still held
    AtPoint,  // a right click on the caption: at the pointer
};
// Shows the system menu and posts WM_SYSCOMMAND for what is chosen.
void OpenSystemMenu(HWND hwnd, SystemMenuOpening how, POINT screen);

// The icon the host shows for a top-level window (taskbar, its own title
// bar): the caption's icon, or what WM_QUERYDRAGICON offers for a window
// whose class has no icon when it is minimized.

// Gives the host the icon's pixels, unless it already has this one.
void OfferIconToHost(HWND hwnd, HICON icon);
// Before a window is minimized: the icon that stands for it.
void PrepareIconicIcon(HWND hwnd);

// The system menu each window with WS_SYSMENU has: the standard items for its
// styles, made on first use, grayed as its state says, and dropped with the
// window.

// The window's system menu, made if needed; null without WS_SYSMENU.
HMENU SystemMenuOf(HWND hwnd);
// Grays and enables the standard items as the window's styles and state say.
void UpdateSystemMenu(HWND hwnd);
void ForgetSystemMenu(HWND hwnd);

} // namespace orva::user::nonclient
