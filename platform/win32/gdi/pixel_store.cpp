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
    if (!Written(area))
        FillUnwritten();
}

void PixelStore::ReadyToOverwrite(const RECT& area)
{
    if (Written(area))
        return;
    const RECT a = Intersect(area, Bounds());
    const RECT& w = m_written;
    // The written pixels stay one rectangle while each new area covers them,
    // or lies beside them with the same rows or the same columns (the slots
    // of a strip, the rows of a picture).
    const bool sameRows =
        a.top == w.top && a.bottom == w.bottom && a.left <= w.right && a.right >= w.left;
    const bool sameColumns =
        a.left == w.left && a.right == w.right && a.top <= w.bottom && a.bottom >= w.top;
    if (Empty(w) || Contains(a, w))
        m_written = a;
    else if (sameRows || sameColumns)
        m_written = RECT{std::min(a.left, w.left), std::min(a.top, w.top),
                         std::max(a.right, w.right), std::max(a.bottom, w.bottom)};
    else
        FillUnwritten();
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
