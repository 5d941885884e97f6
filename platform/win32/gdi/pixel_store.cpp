#include "pixel_store.h"

#include "rect_arithmetic.h"

#include <algorithm>

namespace orva::gdi
{

PixelStore::PixelStore(int width, int height)
    : m_width(width), m_height(height),
      m_pixels(
          new std::uint32_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)])
{
}

// Most areas lie inside the written pixels whole, and are answered before
// being cut to the bounds.
bool PixelStore::Written(const RECT& area) const
{
    return Contains(m_written, area) || Contains(m_written, Intersect(area, Bounds()));
}

void PixelStore::ReadyToRead(const RECT& area)
{
    if (Written(area))
        return;
    if (m_bands.empty())
    {
        FillUnwritten();
        return;
    }
    const RECT a = Intersect(area, Bounds());
    // The top first: cutting there moves the bands below.
    const std::size_t first = SplitAt(a.top);
    const std::size_t last = SplitAt(a.bottom);
    for (std::size_t i = first; i < last && !m_bands.empty(); ++i)
    {
        Band& band = m_bands[i];
        bool inside = false;
        for (int r = 0; r < band.count && !inside; ++r)
            inside = band.begin[r] <= a.left && a.right <= band.end[r];
        if (!inside)
            FillBand(band);
    }
}

void PixelStore::ReadyToOverwrite(const RECT& area)
{
    if (Written(area))
        return;
    const RECT a = Intersect(area, Bounds());
    if (m_bands.empty())
    {
        const RECT& w = m_written;
        // The written pixels stay one rectangle while each new area covers
        // them, or lies beside them with the same rows or the same columns
        // (the slots of a strip, the rows of a picture).
        const bool sameRows =
            a.top == w.top && a.bottom == w.bottom && a.left <= w.right && a.right >= w.left;
        const bool sameColumns =
            a.left == w.left && a.right == w.right && a.top <= w.bottom && a.bottom >= w.top;
        if (Empty(w) || Contains(a, w))
        {
            m_written = a;
            return;
        }
        if (sameRows || sameColumns)
        {
            m_written = RECT{std::min(a.left, w.left), std::min(a.top, w.top),
                             std::max(a.right, w.right), std::max(a.bottom, w.bottom)};
            return;
        }
        FollowBands();
    }
    const std::size_t first = SplitAt(a.top);
    const std::size_t last = SplitAt(a.bottom);
    for (std::size_t i = first; i < last && !m_bands.empty(); ++i)
        AddRun(m_bands[i], a.left, a.right);
}

// From the written rectangle to bands: the rows above it, its rows, those below.
void PixelStore::FollowBands()
{
    const RECT w = m_written;
    m_bands.assign(1, Band{0, m_height});
    m_wholeRows = 0;
    const std::size_t first = SplitAt(w.top);
    const std::size_t last = SplitAt(w.bottom);
    for (std::size_t i = first; i < last && !m_bands.empty(); ++i)
        AddRun(m_bands[i], w.left, w.right);
}

// The index of the band that starts at row y (the number of bands for the
// bottom), a band across it cut in two there.
std::size_t PixelStore::SplitAt(int y)
{
    auto at = std::lower_bound(m_bands.begin(), m_bands.end(), y,
                               [](const Band& band, int row) { return band.bottom <= row; });
    if (at == m_bands.end())
        return m_bands.size();
    if (at->top == y)
        return static_cast<std::size_t>(at - m_bands.begin());
    Band lower = *at;
    at->bottom = y;
    lower.top = y;
    const auto inserted = m_bands.insert(at + 1, lower); // may move the bands
    return static_cast<std::size_t>(inserted - m_bands.begin());
}

// Adds [left, right) to the band's runs, joining those it overlaps or
// touches; a band that would have too many runs is filled instead.
void PixelStore::AddRun(Band& band, int left, int right)
{
    if (Whole(band))
        return;
    int first = 0;
    while (first < band.count && band.end[first] < left)
        ++first;
    int last = first; // one past the runs joined
    while (last < band.count && band.begin[last] <= right)
    {
        left = std::min(left, band.begin[last]);
        right = std::max(right, band.end[last]);
        ++last;
    }
    const int joined = last - first;
    if (joined == 0 && band.count == Band::kMaxRuns)
    {
        FillBand(band);
        return;
    }
    // The runs after the joined ones move to just after the new run.
    const int count = band.count - joined + 1;
    if (joined == 0)
        for (int i = band.count; i > first; --i)
            band.begin[i] = band.begin[i - 1], band.end[i] = band.end[i - 1];
    else
        for (int i = first + 1; i < count; ++i)
            band.begin[i] = band.begin[i + joined - 1], band.end[i] = band.end[i + joined - 1];
    band.begin[first] = left;
    band.end[first] = right;
    band.count = count;
    if (Whole(band))
        NoteWhole(band);
}

// Zero into every pixel of the band not yet written.
void PixelStore::FillBand(Band& band)
{
    if (Whole(band))
        return;
    for (int y = band.top; y < band.bottom; ++y)
    {
        std::uint32_t* const pixels = Row(0, y);
        int from = 0;
        for (int i = 0; i < band.count; ++i)
        {
            std::fill(pixels + from, pixels + band.begin[i], 0u);
            from = band.end[i];
        }
        std::fill(pixels + from, pixels + m_width, 0u);
    }
    band.count = 1;
    band.begin[0] = 0;
    band.end[0] = m_width;
    NoteWhole(band);
}

// Once every row is whole, the bands give way to the written rectangle.
void PixelStore::NoteWhole(const Band& band)
{
    m_wholeRows += band.bottom - band.top;
    if (m_wholeRows < m_height)
        return;
    m_bands.clear();
    m_bands.shrink_to_fit();
    m_written = Bounds();
}

std::span<const std::uint32_t> PixelStore::All()
{
    ReadyToRead(Bounds());
    return {m_pixels.get(), static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height)};
}

void PixelStore::FillUnwritten()
{
    const RECT w = Empty(m_written) ? RECT{0, 0, 0, 0} : m_written;
    const auto width = static_cast<std::size_t>(m_width);
    // The rows above and below the written rectangle, then its sides.
    std::fill_n(Row(0, 0), static_cast<std::size_t>(w.top) * width, 0u);
    std::fill_n(Row(0, w.bottom), static_cast<std::size_t>(m_height - w.bottom) * width, 0u);
    for (int y = w.top; y < w.bottom; ++y)
    {
        std::fill_n(Row(0, y), static_cast<std::size_t>(w.left), 0u);
        std::fill_n(Row(w.right, y), static_cast<std::size_t>(m_width - w.right), 0u);
    }
    m_written = Bounds();
}

} // namespace orva::gdi
