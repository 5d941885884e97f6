// A region as a list of non-overlapping rectangles: the update regions and the
// visible parts of windows. Enough for the few rectangles windows have; no
// banding or coalescing beyond what keeps the list short.
#pragma once

#include "windef.h"

#include <span>
#include <vector>

namespace orva::user
{

inline bool IsEmptyRect(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

RECT IntersectRects(const RECT& a, const RECT& b);
RECT OffsetRectBy(RECT r, int dx, int dy);

class RectRegion
{
public:
    RectRegion() = default;
    explicit RectRegion(const RECT& r) { Add(r); }

    bool Empty() const { return m_rects.empty(); }
    std::span<const RECT> Rects() const { return m_rects; }
    RECT Bounds() const;
    bool Contains(POINT p) const;

    void Clear() { m_rects.clear(); }
    void Add(const RECT& r);
    void Subtract(const RECT& r);
    void Intersect(const RECT& r);
    void Intersect(const RectRegion& other);
    void Offset(int dx, int dy);

private:
    std::vector<RECT> m_rects;
};

} // namespace orva::user
