// Rectangle list arithmetic for update and visible regions.
#include "user/core/rect_region.h"

#include <algorithm>

namespace orva::user
{

RECT IntersectRects(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Empty results come back as all zeros. Example: {0,0,10,10} and {20,0,30,10} give left 20,
    // right 10, so zeros.
    return IsEmptyRect(r) ? RECT{0, 0, 0, 0} : r;
}

RECT OffsetRectBy(RECT r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

namespace
{

// The parts of `r` outside `cut`, as at most four rectangles.
void AppendDifference(const RECT& r, const RECT& cut, std::vector<RECT>& out)
{
    const RECT overlap = IntersectRects(r, cut);
    if (IsEmptyRect(overlap))
    {
        out.push_back(r);
        return;
    }
    // Top and bottom bands take r's full width, side pieces only the overlap's height, so pieces
    // never overlap. Example: r {0,0,10,10}, cut {3,3,6,6} give {0,0,10,3}, {0,6,10,10},
    // {0,3,3,6}, {6,3,10,6}.
    if (r.top < overlap.top)
        out.push_back({r.left, r.top, r.right, overlap.top});
    if (overlap.bottom < r.bottom)
        out.push_back({r.left, overlap.bottom, r.right, r.bottom});
    if (r.left < overlap.left)
        out.push_back({r.left, overlap.top, overlap.left, overlap.bottom});
    if (overlap.right < r.right)
        out.push_back({overlap.right, overlap.top, r.right, overlap.bottom});
}

} // namespace

RECT RectRegion::Bounds() const
{
    // No pieces gives all zeros.
    if (m_rects.empty())
        return {0, 0, 0, 0};
    RECT b = m_rects.front();
    for (const RECT& r : m_rects)
    {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool RectRegion::Contains(POINT p) const
{
    // Same half-open test as the edges in IntersectRects: right and bottom are outside.
    return std::any_of(m_rects.begin(), m_rects.end(),
                       [p](const RECT& r) {
                           return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
                       });
}

void RectRegion::Add(const RECT& r)
{
    if (IsEmptyRect(r))
        return;
    // Most rectangles lie inside one already there, or apart from all of
    // them, and need no pieces worked out.
    bool apart = true;
    // Only the first overlapping rectangle decides: if it holds all of r, nothing is added; any
    // partial overlap takes the cutting path.
    for (const RECT& have : m_rects)
    {
        const RECT overlap = IntersectRects(have, r);
        if (IsEmptyRect(overlap))
            continue;
        if (overlap.left == r.left && overlap.top == r.top && overlap.right == r.right &&
            overlap.bottom == r.bottom)
            return;
        apart = false;
        break;
    }
    if (apart)
    {
        m_rects.push_back(r);
        // Past 64 pieces the list collapses to its bounding box, which may cover area never added.
        if (m_rects.size() > 64)
            m_rects.assign(1, Bounds());
        return;
    }
    // Keep the list disjoint: add only the parts of `r` not yet covered.
    std::vector<RECT> pieces{r};
    // The pieces are cut by each existing rectangle in turn; an empty list means r was already
    // covered.
    for (const RECT& have : m_rects)
    {
        std::vector<RECT> next;
        for (const RECT& piece : pieces)
            AppendDifference(piece, have, next);
        pieces.swap(next);
        if (pieces.empty())
            return;
    }
    m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
    // A region that grew into many pieces is better kept as its bounds.
    if (m_rects.size() > 64)
    {
        const RECT b = Bounds();
        m_rects.assign(1, b);
    }
}

void RectRegion::Subtract(const RECT& r)
{
    // Nothing overlapping r leaves the list untouched.
    if (IsEmptyRect(r) || m_rects.empty() ||
        std::none_of(m_rects.begin(), m_rects.end(),
                     [&r](const RECT& have) { return !IsEmptyRect(IntersectRects(have, r)); }))
        return;
    std::vector<RECT> next;
    // Each rectangle becomes up to four pieces, so the list may grow.
    for (const RECT& have : m_rects)
        AppendDifference(have, r, next);
    m_rects.swap(next);
}

void RectRegion::Intersect(const RECT& r)
{
    // In place: each rectangle only shrinks or goes.
    std::size_t kept = 0;
    for (const RECT& have : m_rects)
    {
        const RECT i = IntersectRects(have, r);
        if (!IsEmptyRect(i))
            m_rects[kept++] = i;
    }
    m_rects.resize(kept);
}

void RectRegion::Intersect(const RectRegion& other)
{
    std::vector<RECT> next;
    // Both lists are disjoint, so the pairwise intersections are too.
    for (const RECT& have : m_rects)
        for (const RECT& o : other.m_rects)
        {
            const RECT i = IntersectRects(have, o);
            if (!IsEmptyRect(i))
                next.push_back(i);
        }
    m_rects.swap(next);
}

void RectRegion::Offset(int dx, int dy)
{
    for (RECT& r : m_rects)
        r = OffsetRectBy(r, dx, dy);
}

} // namespace orva::user
