// Whole-factor magnification and its inverse.
#include "magnifier.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace orva::host
{
namespace
{

// A whole number the text holds and nothing else, or 0.
int Whole(const char* value)
{
    if (value == nullptr)
        return 0;
    int number = 0;
    const char* end = value + std::strlen(value);
    const auto [last, error] = std::from_chars(value, end, number);
    return error == std::errc() && last == end && number > 0 ? number : 0;
}

int Factor(const char* value)
{
    const int factor = Whole(value);
    return factor <= kMaxMagnification ? factor : 0;
}

} // namespace

Magnification MagnificationFrom(const char* orvaScale, const char* gdkScale, const char* xftDpi)
{
    Magnification m;
    if (const int f = Factor(orvaScale); f != 0)
    {
        m.factor = f;
        return m;
    }
    if (orvaScale != nullptr && orvaScale[0] != '\0')
        m.note = "ORVA_SCALE=" + std::string(orvaScale) + " is not a whole number from 1 to " +
                 std::to_string(kMaxMagnification) + ", so it is passed over";
    if (const int f = Factor(gdkScale); f != 0)
        m.factor = f;
    else if (const int dpi = Whole(xftDpi); dpi >= 96)
        m.factor = std::min(kMaxMagnification, dpi / 96);
    return m;
}

std::string XftDpiOf(std::string_view resources)
{
    constexpr std::string_view name = "Xft.dpi:";
    for (std::size_t at = 0; at < resources.size();)
    {
        std::size_t end = resources.find('\n', at);
        if (end == std::string_view::npos)
            end = resources.size();
        std::string_view line = resources.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, name.size()) != name)
            continue;
        line.remove_prefix(name.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        // A fractional dpi counts by its whole part.
        return std::string(line.substr(0, line.find('.')));
    }
    return {};
}

int FittingMagnification(int factor, Size content, Size screen)
{
    while (factor > 1 &&
           (content.width * factor > screen.width || content.height * factor > screen.height))
        --factor;
    return std::max(1, factor);
}

int Unmagnified(int desktop, int factor)
{
    const int q = desktop / factor;
    return (desktop % factor != 0 && desktop < 0) ? q - 1 : q;
}

Rect Magnify(const PixelView& from, const Rect& area, int factor, std::span<std::uint32_t> to,
             int toPitch)
{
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
        std::uint32_t* row = to.data() + static_cast<std::size_t>(y - r.top) *
                                             static_cast<std::size_t>(factor) * pitch;
        if (factor == 1)
            std::copy_n(source, width, row);
        else
            for (std::size_t x = 0; x < width; ++x)
                std::fill_n(row + x * static_cast<std::size_t>(factor), factor, source[x]);
        for (int copy = 1; copy < factor; ++copy)
            std::copy_n(row, width * static_cast<std::size_t>(factor),
                        row + static_cast<std::size_t>(copy) * pitch);
    }
    return r;
}

} // namespace orva::host
