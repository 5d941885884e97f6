#include "blit.h"

#include "pixel_format.h"
#include "raster_ops.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace orva::gdi
{
namespace
{

// What a transfer reads: the source's pixels, where they lie against the
// destination's, and how they become the destination's format.
struct Source
{
    Bitmap* bitmap = nullptr; // none for a fill
    POINT offset{0, 0};       // source pixel = destination pixel + offset
    SourceFormat format;
    // When the source shares the destination's bitmap: its area as it was
    // before the transfer, so that overlapping areas read the old pixels.
    std::unique_ptr<std::uint32_t[]> copy;
    RECT copied{0, 0, 0, 0};

    // The source rows from destination pixel (x, y) on.
    SrcRows rowsAt(int x, int y)
    {
        const int sx = x + offset.x, sy = y + offset.y;
        if (copy == nullptr)
            return SrcRows{bitmap->pixels.Row(sx, sy), static_cast<std::size_t>(bitmap->width)};
        const auto width = static_cast<std::size_t>(copied.right - copied.left);
        return SrcRows{&copy[static_cast<std::size_t>(sy - copied.top) * width +
                             static_cast<std::size_t>(sx - copied.left)],
                       width};
    }
};

// Cuts `dstRect` to the part whose source pixels lie inside the source bitmap;
// `srcTopLeft` follows its corner. False when nothing is left.
bool ClipToSource(RECT& dstRect, POINT& srcTopLeft, const Bitmap& source)
{
    const RECT wanted{srcTopLeft.x, srcTopLeft.y, srcTopLeft.x + (dstRect.right - dstRect.left),
                      srcTopLeft.y + (dstRect.bottom - dstRect.top)};
    const RECT valid = Intersect(wanted, RECT{0, 0, source.width, source.height});
    if (Empty(valid))
        return false;
    dstRect = RECT{
        dstRect.left + (valid.left - srcTopLeft.x), dstRect.top + (valid.top - srcTopLeft.y),
        dstRect.left + (valid.right - srcTopLeft.x), dstRect.top + (valid.bottom - srcTopLeft.y)};
    srcTopLeft = POINT{valid.left, valid.top};
    return true;
}

// Colour to monochrome compares with the source DC's background colour;
// monochrome to colour takes the destination DC's text and background colours.
SourceFormat FormatBetween(const Bitmap& from, const DeviceContext& src, const Bitmap& to,
                           const DeviceContext& dst)
{
    SourceFormat format;
    if (from.mono && !to.mono)
    {
        format.conversion = SourceFormat::Conversion::MonoToColor;
        format.text = PixelFromColor(dst.state.textColor);
        format.background = PixelFromColor(dst.state.bkColor);
    }
    else if (!from.mono && to.mono)
    {
        format.conversion = SourceFormat::Conversion::ColorToMono;
        format.background = PixelFromColor(src.state.bkColor);
    }
    return format;
}

void CopySourceArea(Source& source, const RECT& area)
{
    source.copied = area;
    const auto width = static_cast<std::size_t>(area.right - area.left);
    source.copy.reset(new std::uint32_t[width * static_cast<std::size_t>(area.bottom - area.top)]);
    for (int y = area.top; y < area.bottom; ++y)
        std::copy_n(source.bitmap->pixels.Row(area.left, y), width,
                    &source.copy[static_cast<std::size_t>(y - area.top) * width]);
}

// The source of a copy from `src` to `dstRect` of `target`, the rectangle cut
// to what the source bitmap covers. False when there is nothing to read.
bool ReadSource(Source& source, DeviceContext& src, const DeviceContext& dst, Bitmap& target,
                RECT& dstRect, POINT srcTopLeft)
{
    source.bitmap = TargetOf(src);
    if (source.bitmap == nullptr || !ClipToSource(dstRect, srcTopLeft, *source.bitmap))
        return false;
    source.offset = POINT{srcTopLeft.x - dstRect.left, srcTopLeft.y - dstRect.top};
    source.format = FormatBetween(*source.bitmap, src, target, dst);
    const RECT area{srcTopLeft.x, srcTopLeft.y, srcTopLeft.x + (dstRect.right - dstRect.left),
                    srcTopLeft.y + (dstRect.bottom - dstRect.top)};
    source.bitmap->pixels.ReadyToRead(area);
    if (source.bitmap == &target)
        CopySourceArea(source, area);
    return true;
}

// The operation on rectangle `r` of the target, inside the bitmaps and the clip.
void TransferRect(Bitmap& target, const RECT& r, Source& source, unsigned ropIndex,
                  std::uint32_t pattern)
{
    if (RopUsesDest(static_cast<DWORD>(ropIndex) << 16))
        target.pixels.ReadyToRead(r);
    else
        target.pixels.ReadyToOverwrite(r);
    const DstRows out{target.pixels.Row(r.left, r.top), static_cast<std::size_t>(target.width)};
    const SrcRows in = source.bitmap != nullptr ? source.rowsAt(r.left, r.top) : SrcRows{};
    ApplyRop(ropIndex, out, in, source.format, pattern, r.right - r.left, r.bottom - r.top);
}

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
    if (target == nullptr || Empty(dstRect) || ropIndex == 0xAA) // 0xAA keeps the destination
        return;
    Source source;
    if (src != nullptr && !ReadSource(source, *src, dst, *target, dstRect, srcTopLeft))
        return;
    const std::uint32_t patternPixel = pattern != nullptr ? *pattern : 0u;
    for (const RECT& clip : ClipRects(dst))
        if (RECT r = Intersect(dstRect, clip); !Empty(r))
            TransferRect(*target, r, source, ropIndex, patternPixel);
}

void InvertDevicePixels(DeviceContext& dc, std::span<const POINT> pixels)
{
    Bitmap* target = TargetOf(dc);
    if (target == nullptr)
        return;
    // Rectangle by rectangle of the clip, as a block transfer of each pixel would.
    for (const RECT& clip : ClipRects(dc))
    {
        target->pixels.ReadyToRead(clip);
        for (const POINT p : pixels)
            if (Contains(clip, p))
            {
                std::uint32_t& pixel = *target->pixels.Row(p.x, p.y);
                pixel = ~pixel & kPixelMask;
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
    const POINT o = DeviceOffset(*dc);
    const POINT p{x + o.x, y + o.y};
    if (!InsideClip(*dc, p))
        return CLR_INVALID;
    Bitmap* target = TargetOf(*dc);
    target->pixels.ReadyToRead(RECT{p.x, p.y, p.x + 1, p.y + 1});
    return ColorFromPixel(*target->pixels.Row(p.x, p.y));
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return static_cast<COLORREF>(-1);
    const POINT o = DeviceOffset(*dc);
    const POINT p{x + o.x, y + o.y};
    if (!InsideClip(*dc, p))
        return static_cast<COLORREF>(-1);
    Bitmap* target = TargetOf(*dc);
    const std::uint32_t pixel = PixelFor(color, target->mono);
    target->pixels.ReadyToOverwrite(RECT{p.x, p.y, p.x + 1, p.y + 1});
    *target->pixels.Row(p.x, p.y) = pixel;
    return ColorFromPixel(pixel); // the colour actually set
}
