// The classic frame: a raised 3-D edge for dialog and sizing frames, a black
// line for WS_BORDER, sunken edges for WS_EX_CLIENTEDGE and WS_EX_STATICEDGE,
// and the caption bar in the active or inactive caption colour with the small
// icon, the title in the bold caption font and the DrawFrameControl buttons.
#include "user/nonclient/nonclient.h"

#include "user/core/window_system.h"

#include <string>

namespace orva::user::nonclient
{
namespace
{

void Fill(HDC hdc, RECT r, int color)
{
    if (!IsRectEmpty(&r))
        FillRect(hdc, &r, GetSysColorBrush(color));
}

// One ring `width` pixels wide just inside `r`; `r` shrinks past it.
void Ring(HDC hdc, RECT& r, int width, int color)
{
    for (int i = 0; i < width && !IsRectEmpty(&r); ++i)
    {
        FrameRect(hdc, &r, GetSysColorBrush(color));
        InflateRect(&r, -1, -1);
    }
}

void DrawButton(HDC hdc, RECT r, UINT kind, bool pushed, bool enabled)
{
    if (IsRectEmpty(&r))
        return;
    UINT state = kind;
    if (pushed)
        state |= DFCS_PUSHED;
    if (!enabled)
        state |= DFCS_INACTIVE;
    DrawFrameControl(hdc, &r, DFC_CAPTION, state);
}

void DrawCaption(HDC hdc, const std::string& text, const FrameLayout& f, bool active, int pressed)
{
    Fill(hdc, f.caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Fill(hdc,
         RECT{f.caption.left, f.caption.bottom, f.caption.right, f.caption.top + f.captionBand},
         COLOR_3DFACE);
    if (f.captionIcon != nullptr)
        DrawIconEx(hdc, f.icon.left, f.icon.top, f.captionIcon, f.icon.right - f.icon.left,
                   f.icon.bottom - f.icon.top, 0, nullptr, DI_NORMAL);
    if (!text.empty() && !IsRectEmpty(&f.title))
    {
        ScopedFont font(hdc, CreateCaptionFont());
        const int oldMode = SetBkMode(hdc, TRANSPARENT);
        const COLORREF oldColor =
            SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        RECT title = f.title;
        DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &title,
                  DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        SetTextColor(hdc, oldColor);
        SetBkMode(hdc, oldMode);
    }
    const bool minimized = (f.style & WS_MINIMIZE) != 0;
    const bool maximized = (f.style & WS_MAXIMIZE) != 0;
    DrawButton(hdc, f.close, DFCS_CAPTIONCLOSE, pressed == HTCLOSE, f.closeEnabled);
    DrawButton(hdc, f.maximize, maximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX,
               pressed == HTMAXBUTTON, f.maximizeEnabled);
    DrawButton(hdc, f.minimize, minimized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN,
               pressed == HTMINBUTTON, f.minimizeEnabled);
    DrawButton(hdc, f.help, DFCS_CAPTIONHELP, pressed == HTHELP, true);
}

void DrawBorders(HDC hdc, const FrameLayout& f, bool active)
{
    RECT r = f.window;
    switch (f.kind)
    {
    case FrameKind::Thick:
        DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        Ring(hdc, r, f.frame - 2, active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        break;
    case FrameKind::Dialog:
        DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        Ring(hdc, r, f.frame - 2, COLOR_3DFACE);
        break;
    case FrameKind::Border:
        Ring(hdc, r, f.frame, COLOR_WINDOWFRAME);
        break;
    case FrameKind::None:
        break;
    }
    r.top += f.captionBand;
    if ((f.exStyle & WS_EX_CLIENTEDGE) != 0)
        DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if ((f.exStyle & WS_EX_STATICEDGE) != 0)
        DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    // Whatever is left between the edges and the client area (a menu bar's
    // place) shows the face colour; the client area itself is clipped away.
    Fill(hdc, r, COLOR_3DFACE);
}

// Draws through the window's DC with the client area left out.
template <class Draw> void WithWindowDC(HWND hwnd, const FrameLayout& f, Draw draw)
{
    HDC hdc = GetWindowDC(hwnd);
    if (hdc == nullptr)
        return;
    ExcludeClipRect(hdc, f.client.left, f.client.top, f.client.right, f.client.bottom);
    draw(hdc);
    ReleaseDC(hwnd, hdc);
}

} // namespace

void PaintFrame(HWND hwnd)
{
    if (!IsLiveWindow(hwnd))
        return;
    const FrameLayout f = LayOutFrame(hwnd);
    if ((f.style & WS_CHILD) == 0)
    {
        HICON icon = CaptionIconOf(hwnd);
        OfferIconToHost(hwnd, icon != nullptr ? icon : FrameStateOf(hwnd).queriedIcon);
    }
    if (f.Empty())
        return;
    const bool active = IsCaptionActive(hwnd);
    const int pressed = FrameStateOf(hwnd).pressed;
    const std::string text = WindowTextOf(hwnd);
    WithWindowDC(hwnd, f,
                 [&](HDC hdc)
                 {
                     DrawBorders(hdc, f, active);
                     if (f.HasCaption())
                         DrawCaption(hdc, text, f, active, pressed);
                 });
}

void PaintCaption(HWND hwnd)
{
    if (!IsLiveWindow(hwnd) || !IsShowing(hwnd))
        return;
    const FrameLayout f = LayOutFrame(hwnd);
    if (!f.HasCaption())
        return;
    const bool active = IsCaptionActive(hwnd);
    const int pressed = FrameStateOf(hwnd).pressed;
    const std::string text = WindowTextOf(hwnd);
    WithWindowDC(hwnd, f, [&](HDC hdc) { DrawCaption(hdc, text, f, active, pressed); });
}

} // namespace orva::user::nonclient
