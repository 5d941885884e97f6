// Clipping: the rectangles a DC may draw in, from the window layer's clip and
// the program's own, and the calls that narrow and report them.
#include "device_context.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <algorithm>
#include <utility>

namespace orva::gdi
{
namespace
{

int ClipResult(DeviceContext& dc)
{
    const auto& rects = ClipRects(dc);
    if (rects.empty())
        return NULLREGION;
    return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The program's clip rectangles, or the whole surface when it has set none.
std::vector<RECT> CurrentProgramClip(DeviceContext& dc)
{
    if (dc.state.clip)
        return *dc.state.clip;
    Bitmap* target = TargetOf(dc);
    if (target == nullptr)
        return {};
    return {RECT{0, 0, target->width, target->height}};
}

// The program's clip becomes `clip`; returns the kind of region now in force.
int ReplaceProgramClip(DeviceContext& dc, std::vector<RECT> clip)
{
    dc.state.clip = std::move(clip);
    ForgetClipRects(dc);
    return ClipResult(dc);
}

RECT ToDeviceRect(const DeviceContext& dc, int left, int top, int right, int bottom)
{
    POINT o = DeviceOffset(dc);
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return RECT{left + o.x, top + o.y, right + o.x, bottom + o.y};
}

// What is left of r with `cut` taken out: r itself, or the bands above and
// below the cut, then its sides.
void AppendDifference(const RECT& r, const RECT& cut, std::vector<RECT>& next)
{
    const RECT c = Intersect(r, cut);
    if (Empty(c))
    {
        next.push_back(r);
        return;
    }
    if (r.top < c.top)
        next.push_back(RECT{r.left, r.top, r.right, c.top});
    if (c.bottom < r.bottom)
        next.push_back(RECT{r.left, c.bottom, r.right, r.bottom});
    if (r.left < c.left)
        next.push_back(RECT{r.left, c.top, c.left, c.bottom});
    if (c.right < r.right)
        next.push_back(RECT{c.right, c.top, r.right, c.bottom});
}

// The program's clip made anew from each of its rectangles and `rect` (in
// logical units), as `cut` makes them; ERROR for a DC that is not one.
template <class Cut> int CutProgramClip(HDC hdc, RECT rect, Cut cut)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return ERROR;
    const RECT device = ToDeviceRect(*dc, rect.left, rect.top, rect.right, rect.bottom);
    std::vector<RECT> next;
    for (const RECT& r : CurrentProgramClip(*dc))
        cut(r, device, next);
    return ReplaceProgramClip(*dc, std::move(next));
}

} // namespace

const std::vector<RECT>& ClipRects(DeviceContext& dc)
{
    if (dc.clipRectsKnown)
        return dc.clipRects;
    std::vector<RECT>& rects = dc.clipRects;
    rects.clear();
    dc.clipRectsKnown = true;
    Bitmap* target = TargetOf(dc);
    if (target == nullptr)
        return rects;
    RECT bounds{0, 0, target->width, target->height};
    if (dc.systemClip)
    {
        for (const RECT& r : *dc.systemClip)
            if (RECT c = Intersect(r, bounds); !Empty(c))
                rects.push_back(c);
    }
    else
    {
        rects.push_back(bounds);
    }
    if (dc.state.clip)
    {
        // Worked out beside the list and copied back, so that neither list
        // is made again for each DC.
        thread_local std::vector<RECT> next;
        next.clear();
        for (const RECT& a : rects)
            for (const RECT& b : *dc.state.clip)
                if (RECT c = Intersect(a, b); !Empty(c))
                    next.push_back(c);
        rects.assign(next.begin(), next.end());
    }
    return rects;
}

bool InsideClip(DeviceContext& dc, POINT p)
{
    const std::vector<RECT>& clips = ClipRects(dc);
    return std::any_of(clips.begin(), clips.end(), [p](const RECT& r) { return Contains(r, p); });
}

} // namespace orva::gdi

using namespace orva::gdi;

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return CutProgramClip(hdc, RECT{left, top, right, bottom},
                          [](const RECT& r, const RECT& cut, std::vector<RECT>& next)
                          {
                              if (RECT c = Intersect(r, cut); !Empty(c))
                                  next.push_back(c);
                          });
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return CutProgramClip(hdc, RECT{left, top, right, bottom}, AppendDifference);
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr || lprect == nullptr)
        return ERROR;
    const auto& rects = ClipRects(*dc);
    RECT box{0, 0, 0, 0};
    for (const RECT& r : rects)
    {
        if (Empty(box))
        {
            box = r;
            continue;
        }
        box = RECT{std::min(box.left, r.left), std::min(box.top, r.top),
                   std::max(box.right, r.right), std::max(box.bottom, r.bottom)};
    }
    POINT o = DeviceOffset(*dc);
    if (!Empty(box))
        box = RECT{box.left - o.x, box.top - o.y, box.right - o.x, box.bottom - o.y};
    *lprect = box;
    return ClipResult(*dc);
}

BOOL WINAPI PtVisible(HDC hdc, int x, int y)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return -1;
    const POINT o = DeviceOffset(*dc);
    return InsideClip(*dc, POINT{x + o.x, y + o.y}) ? TRUE : FALSE;
}
