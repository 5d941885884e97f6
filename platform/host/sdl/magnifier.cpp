// Whole-factor magnification and its inverse.
#include "magnifier.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace orva::host
{
namespace
{

// Parses one variable into a factor; 0 means it gives none, so the caller can fall through to the
// next variable.
int Factor(const char* value)
{
    if (value == nullptr)
        return 0;
    int factor = 0;
    const char* end = value + std::strlen(value);
    const auto [last, error] = std::from_chars(value, end, factor);
    // The whole text must be a number in range: "2x" stops parsing early, so last != end rejects
    // it, and 9 exceeds kMaxMagnification.
    if (error != std::errc() || last != end || factor < 1 || factor > kMaxMagnification)
        return 0;
    return factor;
}

} // namespace

int MagnificationFrom(const char* orvaScale, const char* gdkScale)
{
    if (const int f = Factor(orvaScale); f != 0)
        return f;
    if (const int f = Factor(gdkScale); f != 0)
        return f;
    return 1;
}

int MagnificationFromEnvironment()
{
    return MagnificationFrom(std::getenv("ORVA_SCALE"), std::getenv("GDK_SCALE"));
}

int Unmagnified(int desktop, int factor)
{
    const int q = desktop / factor;
    // Division truncates toward zero, so a negative coordinate with a remainder steps one lower:
    // -1 at factor 2 gives -1, not 0, keeping rounding down on both sides of the origin.
    return (desktop % factor != 0 && desktop < 0) ? q - 1 : q;
}

Rect Magnify(const PixelView& from, const Rect& area, int factor, std::span<std::uint32_t> to,
             int toPitch)
{
    // The area is clipped to the source first; an empty clip returns an empty Rect and writes
    // nothing.
    const Rect r{std::max(0, area.left), std::max(0, area.top), std::min(from.width, area.right),
                 std::min(from.height, area.bottom)};
    if (r.right <= r.left || r.bottom <= r.top)
        return {};
    const auto width = static_cast<std::size_t>(r.right - r.left);
    const auto pitch = static_cast<std::size_t>(toPitch);
    for (int y = r.top; y < r.bottom; ++y)
    {
        const std::uint32_t* source =
            from.pixels.data() +
            static_cast<std::size_t>(y) * static_cast<std::size_t>(from.width) +
            static_cast<std::size_t>(r.left);
        // Each source row y owns a block of factor rows, factor * pitch pixels apart, counted from
        // the clipped area's top.
        std::uint32_t* row = to.data() + static_cast<std::size_t>(y - r.top) *
                                             static_cast<std::size_t>(factor) * pitch;
        if (factor == 1)
            std::copy_n(source, width, row);
        else
            for (std::size_t x = 0; x < width; ++x)
                std::fill_n(row + x * static_cast<std::size_t>(factor), factor, source[x]);
        // Only the first row of a block is built pixel by pixel; the rest copy it, e.g. factor 2,
        // width 3: six pixels copied once, one pitch lower.
        for (int copy = 1; copy < factor; ++copy)
            std::copy_n(row, width * static_cast<std::size_t>(factor),
                        row + static_cast<std::size_t>(copy) * pitch);
    }
    return r;
}

} // namespace orva::host
