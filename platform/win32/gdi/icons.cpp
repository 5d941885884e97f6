// Icons: a colour image and an AND mask, made from bitmaps or from an RT_ICON
// image, drawn as (screen AND mask) XOR image.
#include "blit.h"
#include "dib_conversion.h"
#include "pixel_format.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <algorithm>

using namespace orva::gdi;

namespace
{

// Used by DrawIconEx for a zero width or height when DI_DEFAULTSIZE is given.
constexpr int kIconSize = 32; // SM_CXICON, SM_CYICON

// A handle to any other kind of GDI object also gives null, with ERROR_INVALID_ICON_HANDLE.
Icon* CheckedIcon(HICON h)
{
    Icon* icon = FindIcon(h);
    if (icon == nullptr)
        SetLastError(ERROR_INVALID_ICON_HANDLE);
    return icon;
}

HICON AddIcon(std::unique_ptr<Icon> icon)
{
    HICON h = static_cast<HICON>(AddObject(std::move(icon)));
    if (h == nullptr)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return h;
}

// Creates a 1- or 32-bit bitmap and copies w*h pixels into it, starting at row firstRow of pixels,
// which must hold (firstRow + h) * w values. ReadyToOverwrite marks the whole area as written so
// the store never zero-fills it; if creation fails the null handle comes back and nothing is
// copied.
HBITMAP BitmapOf(int w, int h, bool mono, const std::vector<std::uint32_t>& pixels, int firstRow)
{
    HBITMAP handle = CreateBitmap(w, h, 1, mono ? 1 : 32, nullptr);
    if (Bitmap* b = FindBitmap(handle))
    {
        b->pixels.ReadyToOverwrite(RECT{0, 0, w, h});
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(firstRow) * w,
                    static_cast<std::ptrdiff_t>(w) * h, b->pixels.Row(0, 0));
    }
    return handle;
}

} // namespace

HICON WINAPI CreateIconIndirect(PICONINFO piconinfo)
{
    // A null info pointer leaves both null; the mask is required, the colour bitmap only when a
    // handle for it was given.
    Bitmap* mask = piconinfo != nullptr ? FindBitmap(piconinfo->hbmMask) : nullptr;
    Bitmap* color = piconinfo != nullptr ? FindBitmap(piconinfo->hbmColor) : nullptr;
    if (mask == nullptr || (piconinfo->hbmColor != nullptr && color == nullptr))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Without a colour image the mask holds both halves: AND on top, XOR below.
    const int height = color != nullptr ? mask->height : mask->height / 2;
    // A mono mask 32 wide and 64 tall gives a 32 by 32 icon; with a colour bitmap its size must
    // equal the mask's exactly.
    if (height <= 0 ||
        (color != nullptr && (color->width != mask->width || color->height != height)))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto icon = std::make_unique<Icon>(mask->width, height);
    icon->isIcon = piconinfo->fIcon != FALSE;
    // Icons take their centre, 16,16 for a 32 by 32 one; cursors take the hotspot given.
    icon->hotspot = icon->isIcon ? POINT{mask->width / 2, height / 2}
                                 : POINT{static_cast<LONG>(piconinfo->xHotspot),
                                         static_cast<LONG>(piconinfo->yHotspot)};
    icon->monochrome = color == nullptr;
    const std::size_t n = icon->mask.size();
    const auto maskPixels = mask->pixels.All();
    // Without a colour bitmap the XOR image is the mask's pixels after the first n, its lower
    // half.
    const auto colorPixels = color != nullptr ? color->pixels.All() : maskPixels.subspan(n);
    for (std::size_t i = 0; i < n; ++i)
        icon->mask[i] = maskPixels[i] != 0 ? kWhitePixel : 0u;
    for (std::size_t i = 0; i < n; ++i)
        icon->color[i] = colorPixels[i];
    return AddIcon(std::move(icon));
}

HICON WINAPI CreateIconFromResourceEx(LPBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer,
                                      int cxDesired, int cyDesired, UINT Flags)
{
    (void)dwVer;
    (void)Flags;
    if (presbits == nullptr || dwResSize == 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A cursor's image follows its two-WORD hotspot.
    std::span<const BYTE> data(presbits, dwResSize);
    POINT hotspot{0, 0};
    if (!fIcon)
    {
        // Too short to hold the hotspot: null is returned without setting an error.
        if (data.size() < 4)
            return nullptr;
        // Two little-endian WORDs, x then y: bytes 10 00 20 00 give (16, 32).
        hotspot = POINT{data[0] | (data[1] << 8), data[2] | (data[3] << 8)};
        data = data.subspan(4);
    }
    auto image = orva::kernel::ParseIconImage(data);
    // Images over 1024 by 1024 pixels are refused; the product is taken as long long so it cannot
    // overflow.
    if (!image || static_cast<long long>(image->color.width) * image->color.height > 1024 * 1024)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const int w = image->color.width, h = image->color.height;
    // Stretched to the size asked for, nearest pixel, as LoadImage does.
    const int cx = cxDesired > 0 ? cxDesired : w;
    const int cy = cyDesired > 0 ? cyDesired : h;
    auto icon = std::make_unique<Icon>(cx, cy);
    icon->isIcon = fIcon != FALSE;
    icon->hotspot = fIcon ? POINT{cx / 2, cy / 2} : hotspot;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
        {
            // Nearest pixel: a 16-wide image at 32 maps x 0 and 1 to sx 0, x 2 and 3 to sx 1;
            // shrinking 32 to 16 takes every other column.
            const LONG sx = x * w / cx, sy = y * h / cy;
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(cx) +
                                  static_cast<std::size_t>(x);
            // The image's COLORREF becomes XRGB for the icon, and a set mask bit becomes white.
            icon->color[i] = PixelFromColor(image->color.ColorAt(sx, sy));
            icon->mask[i] = image->MaskAt(sx, sy) ? kWhitePixel : 0u;
        }
    return AddIcon(std::move(icon));
}

BOOL WINAPI GetIconInfo(HICON hIcon, PICONINFO piconinfo)
{
    Icon* icon = CheckedIcon(hIcon);
    if (icon == nullptr || piconinfo == nullptr)
        return FALSE;
    // The caller owns the two new bitmaps.
    piconinfo->fIcon = icon->isIcon ? TRUE : FALSE;
    piconinfo->xHotspot = static_cast<DWORD>(icon->hotspot.x);
    piconinfo->yHotspot = static_cast<DWORD>(icon->hotspot.y);
    piconinfo->hbmMask = BitmapOf(icon->width, icon->height, true, icon->mask, 0);
    piconinfo->hbmColor = BitmapOf(icon->width, icon->height, false, icon->color, 0);
    return piconinfo->hbmMask != nullptr && piconinfo->hbmColor != nullptr;
}

BOOL WINAPI DestroyIcon(HICON hIcon)
{
    // Only icon handles are destroyed here; other GDI objects fail.
    if (CheckedIcon(hIcon) == nullptr)
        return FALSE;
    RemoveObject(hIcon);
    return TRUE;
}

BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth,
                       UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw, UINT diFlags)
{
    (void)istepIfAniCur;
    DeviceContext* dc = CheckedDC(hdc);
    Icon* icon = CheckedIcon(hIcon);
    if (dc == nullptr || icon == nullptr)
        return FALSE;
    Bitmap* target = TargetOf(*dc);
    if (target == nullptr)
        return FALSE;
    // Zero sizes take 32 with DI_DEFAULTSIZE, else the icon's own size; negative sizes fail below.
    if (cxWidth == 0)
        cxWidth = (diFlags & DI_DEFAULTSIZE) ? kIconSize : icon->width;
    if (cyWidth == 0)
        cyWidth = (diFlags & DI_DEFAULTSIZE) ? kIconSize : icon->height;
    if (cxWidth < 0 || cyWidth < 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A valid flicker-free brush fills the whole destination rectangle before the icon goes over
    // it.
    if (hbrFlickerFreeDraw != nullptr)
        if (Brush* brush = BrushFromHandle(hbrFlickerFreeDraw))
            FillDeviceRect(*dc, ToDevice(*dc, RECT{xLeft, yTop, xLeft + cxWidth, yTop + cyWidth}),
                           brush->color);
    const bool useMask = diFlags & DI_MASK, useImage = diFlags & DI_IMAGE;
    const POINT o = DeviceOffset(*dc);
    // The destination, moved by the DC's device offset into the same pixels as the clip
    // rectangles.
    const RECT area{xLeft + o.x, yTop + o.y, xLeft + o.x + cxWidth, yTop + o.y + cyWidth};
    // Each clip rectangle is drawn on its own; one that misses the area leaves an empty loop.
    // ReadyToRead is needed because pixels are read and changed in place.
    for (const RECT& clip : ClipRects(*dc))
    {
        RECT r = Intersect(area, clip);
        target->pixels.ReadyToRead(r);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
            {
                // Maps back to the icon: drawn at 64 wide, a 32-wide icon gives sx 0 for x offsets
                // 0 and 1.
                const int sx = (x - area.left) * icon->width / cxWidth;
                const int sy = (y - area.top) * icon->height / cyWidth;
                const std::size_t i =
                    static_cast<std::size_t>(sy) * static_cast<std::size_t>(icon->width) +
                    static_cast<std::size_t>(sx);
                std::uint32_t mask = icon->mask[i], image = icon->color[i];
                // On a mono target any nonzero image pixel becomes white, so the XOR keeps pixels
                // black or white.
                if (target->mono)
                    image = image != 0 ? kWhitePixel : 0u;
                std::uint32_t& d = *target->pixels.Row(x, y);
                // With both flags (DI_NORMAL) the screen is ANDed with the mask then XORed with
                // the image; one flag copies only that part; neither leaves the pixel as it was.
                if (useMask && useImage)
                    d = (d & mask) ^ image;
                else if (useMask)
                    d = mask;
                else if (useImage)
                    d = image;
            }
    }
    return TRUE;
}

BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon)
{
    // Draws at the default 32 by 32 with both mask and image, without a flicker-free brush.
    return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
