// Icons handed to the host, drawn over the button face into a small surface.
// Hosts take plain pixels; the face colour stands in for transparency.
#include "user/nonclient/nonclient.h"

#include "user/core/window_system.h"

#include "gdi/window_surface.h"

#include <vector>

namespace orva::user::nonclient
{

void OfferIconToHost(HWND hwnd, HICON icon)
{
    if (!HasHostSurface(hwnd))
        return;
    FrameState& state = FrameStateOf(hwnd);
    if (state.hostIcon == icon)
        return;
    state.hostIcon = icon;
    const int size = GetSystemMetrics(SM_CXSMICON);
    std::vector<std::uint32_t> pixels;
    if (icon != nullptr)
    {
        HBITMAP bitmap = CreateBitmap(size, size, 1, 32, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT all{0, 0, size, size};
        FillRect(dc, &all, GetSysColorBrush(COLOR_3DFACE));
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        SelectObject(dc, old);
        DeleteDC(dc);
        if (auto view = gdi::ReadBitmapPixels(bitmap))
            pixels.assign(view->pixels.begin(), view->pixels.end());
        DeleteObject(bitmap);
    }
    const int side = pixels.empty() ? 0 : size;
    SetHostIcon(hwnd, side, pixels);
}

void PrepareIconicIcon(HWND hwnd)
{
    if (!IsLiveWindow(hwnd) || (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) != 0)
        return;
    HICON icon = CaptionIconOf(hwnd);
    // The documented case for WM_QUERYDRAGICON: no icon defined for the class.
    if (GetClassLongPtrA(hwnd, GCLP_HICON) == 0)
    {
        auto offered = reinterpret_cast<HICON>(SendMessageA(hwnd, WM_QUERYDRAGICON, 0, 0));
        if (!IsWindow(hwnd))
            return;
        FrameStateOf(hwnd).queriedIcon = offered;
        if (icon == nullptr)
            icon = offered;
    }
    OfferIconToHost(hwnd, icon);
}

} // namespace orva::user::nonclient
