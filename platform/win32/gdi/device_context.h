// What the drawing calls share about a device context: finding it, the surface
// it draws on, logical to device coordinates, the clip rectangles in force and
// the selection bookkeeping that keeps selected objects alive.
#pragma once

#include "object_table.h"
#include "rect_arithmetic.h"

#include <vector>

namespace orva::gdi
{

// The DC behind a handle; otherwise null, with ERROR_INVALID_HANDLE set.
DeviceContext* CheckedDC(HDC hdc);

// Moves one of a DC's points (an origin, the current position) to what
// `next` makes of it, giving the old one in `previous` when asked: the shape
// of SetViewportOrgEx, OffsetViewportOrgEx, SetBrushOrgEx and MoveToEx.
template <class Next> BOOL MoveDcPoint(HDC hdc, POINT DcState::*point, LPPOINT previous, Next next)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return FALSE;
    POINT& p = dc->state.*point;
    if (previous != nullptr)
        *previous = p;
    p = next(p);
    return TRUE;
}

// The bitmap a DC draws on: its surface, or the bitmap selected into it.
inline Bitmap* TargetOf(DeviceContext& dc)
{
    return dc.target;
}

inline POINT DeviceOffset(const DeviceContext& dc)
{
    return {dc.deviceOrigin.x + dc.state.viewportOrg.x, dc.deviceOrigin.y + dc.state.viewportOrg.y};
}

// The rectangles, in surface pixels, that drawing through this DC may touch:
// the surface itself, cut by the window layer's clip and the program's own.
// The reference stays valid until the target or a clip changes.
const std::vector<RECT>& ClipRects(DeviceContext& dc);

// To be called after the DC's target, the window layer's clip or the
// program's clip changed.
inline void ForgetClipRects(DeviceContext& dc)
{
    dc.clipRectsKnown = false;
}

// Whether drawing through this DC may touch a pixel (surface pixels).
bool InsideClip(DeviceContext& dc, POINT device);

// The brush that FillRect and friends take: a brush handle or COLOR_x + 1.
Brush* BrushFromHandle(HBRUSH hbr);

// Selection bookkeeping: every handle a DC state holds is counted as selected.
void Retain(HDC owner, const void* handle);
void Release(const void* handle);

// The stock objects, made on first use.
HGDIOBJ Stock(int index);
HBITMAP DefaultBitmap();

int ScreenWidth();
int ScreenHeight();

} // namespace orva::gdi
