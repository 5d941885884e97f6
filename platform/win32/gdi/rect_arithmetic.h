// Rectangle arithmetic on device pixels, used throughout the drawing code.
#pragma once

#include "../windef.h"

namespace orva::gdi
{

inline bool Empty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

inline RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (Empty(r))
        return RECT{0, 0, 0, 0};
    return r;
}

// Whether every pixel of `inner` lies in `outer`; an empty `inner` lies anywhere.
inline bool Contains(const RECT& outer, const RECT& inner)
{
    return Empty(inner) || (inner.left >= outer.left && inner.top >= outer.top &&
                            inner.right <= outer.right && inner.bottom <= outer.bottom);
}

inline bool Contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace orva::gdi
