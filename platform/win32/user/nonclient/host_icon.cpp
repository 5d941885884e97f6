// Icons handed to the host at the small and the large icon size, as
// pixels with the icon's mask for transparency (0xAARRGGBB, alpha 0 or 255).
#include "user/nonclient/nonclient.h"

#include "user/core/window_system.h"

#include "gdi/window_surface.h"

#include <vector>

namespace orva::user::nonclient
{
namespace
{

// One drawing of the icon at `size` with `flags`, read back.
std::vector<std::uint32_t> Drawn(HICON icon, int size, UINT flags)
{
    std::vector<std::uint32_t> pixels;
    HBITMAP bitmap = CreateBitmap(size, size, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, flags);
    SelectObject(dc, old);
    DeleteDC(dc);
    if (auto view = gdi::ReadBitmapPixels(bitmap))
        pixels.assign(view->pixels.begin(), view->pixels.end());
    DeleteObject(bitmap);
    return pixels;
}

void OfferAtSize(HWND hwnd, HICON icon, int size)
{
    const std::vector<std::uint32_t> image = Drawn(icon, size, DI_IMAGE);
    const std::vector<std::uint32_t> mask = Drawn(icon, size, DI_MASK);
    if (image.size() != mask.size() || image.empty())
        return;
    std::vector<std::uint32_t> pixels(image.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (mask[i] & 0xFFFFFFu) == 0 ? 0xFF000000u | (image[i] & 0xFFFFFFu) : 0u;
    SetHostIcon(hwnd, size, pixels);
}

} // namespace

void OfferIconToHost(HWND hwnd, HICON icon)
{
    if (!HasHostSurface(hwnd))
        return;
    FrameState& state = FrameStateOf(hwnd);
    if (state.hostIcon == icon || icon == nullptr)
        return;
    state.hostIcon = icon;
    OfferAtSize(hwnd, icon, GetSystemMetrics(SM_CXSMICON));
    OfferAtSize(hwnd, icon, GetSystemMetrics(SM_CXICON));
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
