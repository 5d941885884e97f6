#include "blit.h"

#include "pixel_format.h"
#include "raster_ops.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orva::gdi
{
namespace
{

constexpr int kChunk = 256; // pixels converted at a time when formats differ

std::uint32_t* RowAt(Bitmap& b, int x, int y)
{
    return &b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) +
                     static_cast<std::size_t>(x)];
}

struct SourceRows
{
    Bitmap* bitmap = nullptr;
    // Filled when source and destination are the same bitmap and overlap, so
    // the operation reads what was there before it started.
    std::vector<std::uint32_t> copy;
    int copyWidth = 0;
    POINT copyOrigin{0, 0};

    const std::uint32_t* row(int x, int y)
    {
        if (copy.empty())
            return RowAt(*bitmap, x, y);
        return &copy[static_cast<std::size_t>(y - copyOrigin.y) *
                         static_cast<std::size_t>(copyWidth) +
                     static_cast<std::size_t>(x - copyOrigin.x)];
    }
};

} // namespace

std::uint32_t TargetPixel(DeviceContext& dc, COLORREF color)
{
    Bitmap* target = TargetOf(dc);
    return PixelFor(color, target != nullptr && target->mono);
}

RECT ToDevice(const DeviceContext& dc, const RECT& r)
{
    POINT o = DeviceOffset(dc);
    return RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
}

void BlitDevice(DeviceContext& dst, RECT dstRect, DeviceContext* src, POINT srcTopLeft,
                unsigned ropIndex, const std::uint32_t* pattern)
{
    Bitmap* target = TargetOf(dst);
    if (target == nullptr || Empty(dstRect))
        return;
    SourceRows source;
    std::uint32_t srcBk = 0, dstText = 0, dstBk = 0;
    enum class Convert
    {
        None,
        ColorToMono,
        MonoToColor
    } convert = Convert::None;
    if (src != nullptr)
    {
        source.bitmap = TargetOf(*src);
        if (source.bitmap == nullptr)
            return;
        // Keep only what the source bitmap covers.
        RECT srcRect{srcTopLeft.x, srcTopLeft.y, srcTopLeft.x + (dstRect.right - dstRect.left),
                     srcTopLeft.y + (dstRect.bottom - dstRect.top)};
        RECT valid = Intersect(srcRect, RECT{0, 0, source.bitmap->width, source.bitmap->height});
        if (Empty(valid))
            return;
        dstRect = RECT{dstRect.left + (valid.left - srcTopLeft.x),
                       dstRect.top + (valid.top - srcTopLeft.y),
                       dstRect.left + (valid.right - srcTopLeft.x),
                       dstRect.top + (valid.bottom - srcTopLeft.y)};
        srcTopLeft = POINT{valid.left, valid.top};
        if (source.bitmap->mono && !target->mono)
        {
            convert = Convert::MonoToColor;
            dstText = PixelFromColor(dst.state.textColor);
            dstBk = PixelFromColor(dst.state.bkColor);
        }
        else if (!source.bitmap->mono && target->mono)
        {
            convert = Convert::ColorToMono;
            srcBk = PixelFromColor(src->state.bkColor);
        }
        if (source.bitmap == target)
        {
            source.copyWidth = valid.right - valid.left;
            source.copyOrigin = srcTopLeft;
            source.copy.resize(static_cast<std::size_t>(source.copyWidth) *
                               static_cast<std::size_t>(valid.bottom - valid.top));
            for (int y = valid.top; y < valid.bottom; ++y)
                std::copy_n(RowAt(*target, valid.left, y), source.copyWidth,
                            &source.copy[static_cast<std::size_t>(y - valid.top) *
                                         static_cast<std::size_t>(source.copyWidth)]);
        }
    }
    const std::uint32_t patternPixel = pattern != nullptr ? *pattern : 0u;
    std::array<std::uint32_t, kChunk> converted{};
    for (const RECT& clip : ClipRects(dst))
    {
        RECT r = Intersect(dstRect, clip);
        if (Empty(r))
            continue;
        const int dx = srcTopLeft.x - dstRect.left;
        const int dy = srcTopLeft.y - dstRect.top;
        for (int y = r.top; y < r.bottom; ++y)
        {
            std::uint32_t* out = RowAt(*target, r.left, y);
            if (source.bitmap == nullptr)
            {
                ApplyRopRow(ropIndex, out, nullptr, patternPixel, r.right - r.left);
                continue;
            }
            const std::uint32_t* in = source.row(r.left + dx, y + dy);
            if (convert == Convert::None)
            {
                ApplyRopRow(ropIndex, out, in, patternPixel, r.right - r.left);
                continue;
            }
            for (int x = 0; x < r.right - r.left; x += kChunk)
            {
                int n = std::min(kChunk, r.right - r.left - x);
                if (convert == Convert::ColorToMono)
                    ColorRowToMono(in + x, converted.data(), n, srcBk);
                else
                    MonoRowToColor(in + x, converted.data(), n, dstText, dstBk);
                ApplyRopRow(ropIndex, out + x, converted.data(), patternPixel, n);
            }
        }
    }
}

void FillDeviceRect(DeviceContext& dc, RECT rect, COLORREF color, unsigned ropIndex)
{
    std::uint32_t pixel = TargetPixel(dc, color);
    BlitDevice(dc, rect, nullptr, POINT{0, 0}, ropIndex, &pixel);
}

} // namespace orva::gdi

using namespace orva::gdi;

namespace
{

// The pattern of the DC's brush on its surface; null for the hollow brush.
bool BrushPattern(DeviceContext& dc, std::uint32_t& pixel)
{
    Brush* brush = FindBrush(dc.state.brush);
    if (brush == nullptr || brush->style == BS_NULL)
        return false;
    pixel = TargetPixel(dc, brush->color);
    return true;
}

RECT Normalised(int x, int y, int cx, int cy)
{
    RECT r{x, y, x + cx, y + cy};
    if (cx < 0)
        std::swap(r.left, r.right);
    if (cy < 0)
        std::swap(r.top, r.bottom);
    return r;
}

} // namespace

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    DeviceContext* dst = CheckedDC(hdc);
    if (dst == nullptr)
        return FALSE;
    DeviceContext* src = nullptr;
    if (RopUsesSource(rop))
    {
        src = CheckedDC(hdcSrc);
        if (src == nullptr)
            return FALSE;
    }
    std::uint32_t pattern = 0;
    bool hasPattern = RopUsesPattern(rop) && BrushPattern(*dst, pattern);
    if (RopUsesPattern(rop) && !hasPattern)
        return TRUE; // a hollow brush paints nothing
    RECT r = ToDevice(*dst, Normalised(x, y, cx, cy));
    POINT s{0, 0};
    if (src != nullptr)
    {
        POINT o = DeviceOffset(*src);
        s = POINT{x1 + o.x + (r.left - (x + DeviceOffset(*dst).x)),
                  y1 + o.y + (r.top - (y + DeviceOffset(*dst).y))};
    }
    BlitDevice(*dst, r, src, s, RopIndex(rop), hasPattern ? &pattern : nullptr);
    return TRUE;
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return FALSE;
    if (RopUsesSource(rop))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::uint32_t pattern = 0;
    bool hasPattern = RopUsesPattern(rop) && BrushPattern(*dc, pattern);
    if (RopUsesPattern(rop) && !hasPattern)
        return TRUE;
    BlitDevice(*dc, ToDevice(*dc, Normalised(x, y, w, h)), nullptr, POINT{0, 0}, RopIndex(rop),
               hasPattern ? &pattern : nullptr);
    return TRUE;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return CLR_INVALID;
    Bitmap* target = TargetOf(*dc);
    POINT o = DeviceOffset(*dc);
    POINT p{x + o.x, y + o.y};
    for (const RECT& r : ClipRects(*dc))
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
            return ColorFromPixel(target->pixels[static_cast<std::size_t>(p.y) *
                                                     static_cast<std::size_t>(target->width) +
                                                 static_cast<std::size_t>(p.x)]);
    return CLR_INVALID;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return static_cast<COLORREF>(-1);
    Bitmap* target = TargetOf(*dc);
    POINT o = DeviceOffset(*dc);
    POINT p{x + o.x, y + o.y};
    for (const RECT& r : ClipRects(*dc))
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
        {
            std::uint32_t pixel = PixelFor(color, target->mono);
            target->pixels[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(target->width) +
                           static_cast<std::size_t>(p.x)] = pixel;
            return ColorFromPixel(pixel); // the colour actually set
        }
    return static_cast<COLORREF>(-1);
}
