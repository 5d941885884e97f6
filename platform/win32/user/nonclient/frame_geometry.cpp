// The classic non-client layout: a 3-D frame, an 18-pixel caption bar with a
// line beneath it, the small icon at its left, and 16 x 14 buttons at its
// right: close apart, minimize and maximize side by side. A window with only
// one of the two boxes shows both, the other one disabled.
#include "user/nonclient/nonclient.h"

#include "user/core/window_system.h"

#include <algorithm>

namespace orva::user::nonclient
{
namespace
{

FrameKind KindOf(DWORD style, DWORD exStyle)
{
    if ((style & WS_THICKFRAME) != 0)
        return FrameKind::Thick;
    if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0)
        return FrameKind::Dialog;
    if ((style & WS_BORDER) != 0)
        return FrameKind::Border;
    return FrameKind::None;
}

int Thickness(FrameKind kind)
{
    switch (kind)
    {
    case FrameKind::Thick:
        return GetSystemMetrics(SM_CXFRAME);
    case FrameKind::Dialog:
        return GetSystemMetrics(SM_CXDLGFRAME);
    case FrameKind::Border:
        return GetSystemMetrics(SM_CXBORDER);
    default:
        return 0;
    }
}

bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT Button(int right, int top, int width, int height)
{
    return {right - width, top, right, top + height};
}

// The window's rectangles in its own coordinates, its styles and its frame.
FrameLayout OuterLayout(HWND hwnd)
{
    FrameLayout f;
    RECT window{}, client{};
    POINT clientOrigin{0, 0};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    ClientToScreen(hwnd, &clientOrigin);
    f.origin = {window.left, window.top};
    f.style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    f.exStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
    f.window = {0, 0, window.right - window.left, window.bottom - window.top};
    const int dx = clientOrigin.x - window.left;
    const int dy = clientOrigin.y - window.top;
    f.client = {dx, dy, dx + client.right, dy + client.bottom};
    f.kind = KindOf(f.style, f.exStyle);
    f.frame = Thickness(f.kind);
    return f;
}

// The bar inside the frame, and the title across all of it until the icon
// and the buttons take their parts.
void LayOutCaption(FrameLayout& f, bool tool)
{
    f.captionBand = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
    f.caption = {f.frame, f.frame, f.window.right - f.frame, f.frame + f.captionBand - 1};
    if (IsRectEmpty(&f.caption))
        f.caption = {};
    const RECT& c = f.caption;
    f.title = {c.left + 2, c.top, c.right - 2, c.bottom};
}

// The icon's square at the caption's left, the small icon centred in it.
void LayOutIcon(FrameLayout& f, HICON icon)
{
    f.captionIcon = icon;
    if (icon == nullptr)
        return;
    const RECT& c = f.caption;
    const int side = f.captionBand - 1;
    const int small = GetSystemMetrics(SM_CXSMICON);
    f.sysMenu = {c.left, c.top, c.left + side, c.bottom};
    const int inset = std::max(0, (side - small) / 2);
    f.icon = {c.left + inset, c.top + inset, c.left + inset + small, c.top + inset + small};
    f.title.left = f.sysMenu.right + 2;
}

// From the right: close, then maximize and minimize or else help; the title
// ends before them.
void LayOutButtons(FrameLayout& f, bool tool, bool closeEnabled)
{
    const int bw = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
    const int bh = GetSystemMetrics(tool ? SM_CYSMSIZE : SM_CYSIZE) - 4;
    const int top = f.caption.top + 2;
    f.close = Button(f.caption.right - 2, top, bw, bh);
    f.closeEnabled = closeEnabled;
    int x = f.close.left - 2;
    if (!tool && (f.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0)
    {
        f.maximize = Button(x, top, bw, bh);
        f.minimize = Button(f.maximize.left, top, bw, bh);
        f.maximizeEnabled = (f.style & WS_MAXIMIZEBOX) != 0;
        f.minimizeEnabled = (f.style & WS_MINIMIZEBOX) != 0;
        x = f.minimize.left - 2;
    }
    else if (!tool && (f.exStyle & WS_EX_CONTEXTHELP) != 0)
    {
        f.help = Button(x, top, bw, bh);
        x = f.help.left - 2;
    }
    f.title.right = std::max(f.title.left, x);
}

// On the caption bar or the line beneath it: the icon, a button, or the
// caption itself.
int CaptionHit(const FrameLayout& f, POINT p)
{
    if (Inside(f.sysMenu, p))
        return HTSYSMENU;
    if (Inside(f.close, p))
        return HTCLOSE;
    if (Inside(f.maximize, p))
        return HTMAXBUTTON;
    if (Inside(f.minimize, p))
        return HTMINBUTTON;
    if (Inside(f.help, p))
        return HTHELP;
    return HTCAPTION;
}

bool InCaptionBand(const FrameLayout& f, POINT p)
{
    const RECT band{f.caption.left, f.caption.top, f.caption.right, f.caption.top + f.captionBand};
    return f.HasCaption() && Inside(band, p);
}

// A thick frame's edges size the window; near a corner, both ways.
int SizingEdgeHit(const FrameLayout& f, POINT p)
{
    const int edge = f.frame;
    const int corner = GetSystemMetrics(SM_CYCAPTION) + edge;
    const bool left = p.x < edge, right = p.x >= f.window.right - edge;
    const bool top = p.y < edge, bottom = p.y >= f.window.bottom - edge;
    const bool nearLeft = p.x < corner, nearRight = p.x >= f.window.right - corner;
    const bool nearTop = p.y < corner, nearBottom = p.y >= f.window.bottom - corner;
    if (top)
        return nearLeft ? HTTOPLEFT : nearRight ? HTTOPRIGHT : HTTOP;
    if (bottom)
        return nearLeft ? HTBOTTOMLEFT : nearRight ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left)
        return nearTop ? HTTOPLEFT : nearBottom ? HTBOTTOMLEFT : HTLEFT;
    if (right)
        return nearTop ? HTTOPRIGHT : nearBottom ? HTBOTTOMRIGHT : HTRIGHT;
    return HTBORDER;
}

} // namespace

bool FrameLayout::Empty() const
{
    return EqualRect(&window, &client) != FALSE;
}

HICON CaptionIconOf(HWND hwnd)
{
    if (HICON windowSmall = WindowIcon(hwnd, ICON_SMALL))
        return windowSmall;
    if (auto classSmall = reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICONSM)))
        return classSmall;
    if (HICON windowBig = WindowIcon(hwnd, ICON_BIG))
        return windowBig;
    return reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICON));
}

FrameLayout LayOutFrame(HWND hwnd)
{
    FrameLayout f = OuterLayout(hwnd);
    if ((f.style & WS_CAPTION) != WS_CAPTION)
        return f;
    const bool tool = (f.exStyle & WS_EX_TOOLWINDOW) != 0;
    LayOutCaption(f, tool);
    if ((f.style & WS_SYSMENU) == 0)
        return f;
    LayOutIcon(f, tool ? nullptr : CaptionIconOf(hwnd));
    LayOutButtons(f, tool, (GetClassLongA(hwnd, GCL_STYLE) & CS_NOCLOSE) == 0);
    return f;
}

int FrameHitTest(const FrameLayout& f, POINT screen)
{
    const POINT p{screen.x - f.origin.x, screen.y - f.origin.y};
    if (!Inside(f.window, p))
        return HTNOWHERE;
    if (Inside(f.client, p))
        return HTCLIENT;
    if (InCaptionBand(f, p))
        return CaptionHit(f, p);
    const bool minimized = (f.style & WS_MINIMIZE) != 0;
    if (minimized && (f.style & WS_CHILD) == 0)
        return HTCAPTION;
    if (f.kind == FrameKind::Thick && (f.style & WS_MAXIMIZE) == 0)
        return SizingEdgeHit(f, p);
    return HTBORDER;
}

RECT ToScreen(const FrameLayout& f, const RECT& windowRect)
{
    RECT r = windowRect;
    OffsetRect(&r, f.origin.x, f.origin.y);
    return r;
}

RECT ButtonOnScreen(const FrameLayout& f, int hit)
{
    switch (hit)
    {
    case HTCLOSE:
        return ToScreen(f, f.close);
    case HTMAXBUTTON:
        return ToScreen(f, f.maximize);
    case HTMINBUTTON:
        return ToScreen(f, f.minimize);
    case HTHELP:
        return ToScreen(f, f.help);
    default:
        return {};
    }
}

bool IsShowing(HWND hwnd)
{
    return IsWindowVisible(hwnd) && !IsIconic(GetAncestor(hwnd, GA_ROOT));
}

} // namespace orva::user::nonclient
