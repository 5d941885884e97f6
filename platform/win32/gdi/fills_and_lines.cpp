// Filling and outlining rectangles with brushes, and lines drawn with the
// selected pen.
#include "blit.h"
#include "pixel_format.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <cstdlib>

using namespace orva::gdi;

namespace
{

// A pen's binary operation as the ternary one with the pen as pattern.
unsigned Rop3FromRop2(int rop2)
{
    // The two-operand code minus one is a four-bit truth table indexed by pen bit times two plus
    // destination bit. Each set entry is copied to both source values of the ternary entry at
    // pattern*4 + source*2 + dest, so the result ignores the source. For example, 13 gives table
    // 1100b, which sets bits 4 to 7 and yields 0xF0.
    auto table = static_cast<unsigned>(rop2 - 1); // bit (pen * 2 + dest)
    unsigned rop3 = 0;
    for (unsigned p = 0; p < 2; ++p)
        for (unsigned d = 0; d < 2; ++d)
            if ((table >> (p * 2 + d)) & 1u)
                rop3 |= (1u << (p * 4 + d)) | (1u << (p * 4 + 2 + d));
    return rop3;
}

void PenPixel(DeviceContext& dc, const Pen& pen, int x, int y)
{
    POINT o = DeviceOffset(dc);
    // One pixel at the logical point moved by DeviceOffset, drawn in the pen colour under the
    // context's current two-operand mix.
    FillDeviceRect(dc, RECT{x + o.x, y + o.y, x + o.x + 1, y + o.y + 1}, pen.color,
                   Rop3FromRop2(dc.state.rop2));
}

} // namespace

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    DeviceContext* dc = CheckedDC(hDC);
    Brush* brush = BrushFromHandle(hbr);
    if (dc == nullptr || lprc == nullptr || brush == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A null brush paints nothing, yet the call still reports success.
    if (brush->style != BS_NULL)
        FillDeviceRect(*dc, ToDevice(*dc, *lprc), brush->color);
    return 1;
}

int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    DeviceContext* dc = CheckedDC(hDC);
    Brush* brush = BrushFromHandle(hbr);
    if (dc == nullptr || lprc == nullptr || brush == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const RECT r = ToDevice(*dc, *lprc);
    if (Empty(r) || brush->style == BS_NULL)
        return 1;
    // The top and bottom strips span the full width, and the side strips cover only the rows
    // between them, so no pixel is filled twice. A 4x3 box fills rows 0 and 2, and columns 0 and 3
    // of row 1.
    FillDeviceRect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, brush->color);
    FillDeviceRect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, brush->color);
    FillDeviceRect(*dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, brush->color);
    FillDeviceRect(*dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, brush->color);
    return 1;
}

BOOL WINAPI InvertRect(HDC hDC, const RECT* lprc)
{
    DeviceContext* dc = CheckedDC(hDC);
    // Unlike FillRect, a bad argument here returns FALSE without setting the last error.
    if (dc == nullptr || lprc == nullptr)
        return FALSE;
    BlitDevice(*dc, ToDevice(*dc, *lprc), nullptr, POINT{0, 0}, 0x55, nullptr);
    return TRUE;
}

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return MoveDcPoint(hdc, &DcState::currentPos, lppt, [x, y](POINT) { return POINT{x, y}; });
}

BOOL WINAPI LineTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return FALSE;
    Pen* pen = FindPen(dc->state.pen);
    POINT from = dc->state.currentPos;
    // The current position moves to the end point before the pen is checked, so even a null or
    // missing pen advances it.
    dc->state.currentPos = POINT{x, y};
    if (pen == nullptr || pen->style == PS_NULL)
        return TRUE;
    // Bresenham, leaving out the end point as GDI does.
    int dx = std::abs(x - from.x), sx = from.x < x ? 1 : -1;
    int dy = -std::abs(y - from.y), sy = from.y < y ? 1 : -1;
    int err = dx + dy;
    int px = from.x, py = from.y;
    // Each pixel is plotted before the step, so the loop stops on the end point without drawing
    // it, and a line to the current position draws nothing. From (0,0) to (3,1): dx is 3, dy is -1
    // and err is 2, and the pixels plotted are (0,0), (1,0) and (2,1).
    while (px != x || py != y)
    {
        PenPixel(*dc, *pen, px, py);
        int e2 = 2 * err;
        if (e2 >= dy)
        {
            err += dy;
            px += sx;
        }
        if (e2 <= dx)
        {
            err += dx;
            py += sy;
        }
    }
    return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return FALSE;
    RECT r = ToDevice(*dc, RECT{left, top, right, bottom});
    if (Empty(r))
        return TRUE;
    Brush* brush = FindBrush(dc->state.brush);
    Pen* pen = FindPen(dc->state.pen);
    bool outline = pen != nullptr && pen->style != PS_NULL;
    if (brush != nullptr && brush->style != BS_NULL)
    {
        // With an outline, the brush fills only the area one pixel in, so the pen's mix acts on
        // the border alone; the fill itself uses FillDeviceRect's default operation.
        RECT inner = outline ? RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1} : r;
        FillDeviceRect(*dc, inner, brush->color);
    }
    if (outline)
    {
        unsigned rop = Rop3FromRop2(dc->state.rop2);
        FillDeviceRect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, pen->color, rop);
        FillDeviceRect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, pen->color, rop);
        FillDeviceRect(*dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, pen->color, rop);
        FillDeviceRect(*dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, pen->color, rop);
    }
    return TRUE;
}
