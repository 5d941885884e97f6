#include "blit.h"

#include "pixel_format.h"
#include "raster_ops.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <algorithm>
#include <memory>

namespace orva::gdi
{
namespace
{

enum class Conversion
{
    None,
    ColorToMono, // the source DC's background colour becomes white, all else black
    MonoToColor, // black becomes the destination DC's text colour, white its background
};

// What a transfer reads: the source's pixels, where they lie against the
// destination's, and how they become the destination's format.
struct Source
{
    Bitmap* bitmap = nullptr; // none for a fill
    POINT offset{0, 0};       // source pixel = destination pixel + offset
    Conversion conversion = Conversion::None;
    std::uint32_t background = 0;               // the source DC's, for ColorToMono
    std::uint32_t text = 0, textBackground = 0; // the destination DC's, for MonoToColor
    // The source area taken out beforehand, converted to the destination's
    // format, or copied because it shares the destination's bitmap (so that
    // overlapping areas read what was there before); otherwise none.
    std::unique_ptr<std::uint32_t[]> taken;
    RECT takenArea{0, 0, 0, 0};

    // The source rows from destination pixel (x, y) on.
    SrcRows rowsAt(int x, int y)
    {
        const int sx = x + offset.x, sy = y + offset.y;
        if (taken == nullptr)
            return SrcRows{bitmap->pixels.Row(sx, sy), static_cast<std::size_t>(bitmap->width)};
        const auto width = static_cast<std::size_t>(takenArea.right - takenArea.left);
        return SrcRows{&taken[static_cast<std::size_t>(sy - takenArea.top) * width +
                              static_cast<std::size_t>(sx - takenArea.left)],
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

void ChooseConversion(Source& source, const DeviceContext& src, const DeviceContext& dst,
                      const Bitmap& target)
{
    if (source.bitmap->mono && !target.mono)
    {
        source.conversion = Conversion::MonoToColor;
        source.text = PixelFromColor(dst.state.textColor);
        source.textBackground = PixelFromColor(dst.state.bkColor);
    }
    else if (!source.bitmap->mono && target.mono)
    {
        source.conversion = Conversion::ColorToMono;
        source.background = PixelFromColor(src.state.bkColor);
    }
}

void TakeSourceArea(Source& source, const RECT& area)
{
    source.takenArea = area;
    const int width = area.right - area.left;
    const auto stride = static_cast<std::size_t>(width);
    source.taken = std::make_unique_for_overwrite<std::uint32_t[]>(
        stride * static_cast<std::size_t>(area.bottom - area.top));
    for (int y = area.top; y < area.bottom; ++y)
    {
        const std::uint32_t* in = source.bitmap->pixels.Row(area.left, y);
        std::uint32_t* out = &source.taken[static_cast<std::size_t>(y - area.top) * stride];
        if (source.conversion == Conversion::ColorToMono)
            ColorRowToMono(in, out, width, source.background);
        else if (source.conversion == Conversion::MonoToColor)
            MonoRowToColor(in, out, width, source.text, source.textBackground);
        else
            std::copy_n(in, width, out);
    }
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
    ChooseConversion(source, src, dst, target);
    const RECT area{srcTopLeft.x, srcTopLeft.y, srcTopLeft.x + (dstRect.right - dstRect.left),
                    srcTopLeft.y + (dstRect.bottom - dstRect.top)};
    source.bitmap->pixels.ReadyToRead(area);
    if (source.conversion != Conversion::None || source.bitmap == &target)
        TakeSourceArea(source, area);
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
    ApplyRop(ropIndex, out, in, pattern, r.right - r.left, r.bottom - r.top);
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
