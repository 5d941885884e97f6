// Whole-factor magnification and its inverse.
#include "magnifier.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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
    int number = 0;
    const char* end = value + std::strlen(value);
    // The whole text must parse: "12px" stops short of end, "-3" fails number > 0, and a value
    // past int gives an error, so each yields 0.
    const auto [last, error] = std::from_chars(value, end, number);
    return error == std::errc() && last == end && number > 0 ? number : 0;
}

bool Set(const char* value)
{
    return value != nullptr && value[0] != '\0';
}

std::string PassedOver(const std::string& named, const std::string& why)
{
    return named + " is not " + why + ", so it is passed over";
}

// A factor from a variable the user sets: a whole number from 1 to
// kMaxMagnification, or 0 and a note when the variable holds anything else.
int FactorOf(const char* variable, const char* value, std::vector<std::string>& notes)
{
    if (!Set(value))
        return 0;
    // A parsed number above kMaxMagnification, such as 12, gets the same note as text that is no
    // number.
    if (const int factor = Whole(value); factor != 0 && factor <= kMaxMagnification)
        return factor;
    notes.push_back(PassedOver(std::string(variable) + "=" + value,
                               "a whole number from 1 to " + std::to_string(kMaxMagnification)));
    return 0;
}

// A factor from the desktop's dots per inch, 96 a step: below two steps
// nothing is magnified, and a very dense screen gets the largest factor.
int FactorOfDpi(const char* dpi, std::vector<std::string>& notes)
{
    if (!Set(dpi))
        return 0;
    double number = 0;
    const char* end = dpi + std::strlen(dpi);
    // from_chars also reads "inf" and "nan", which the isfinite check turns away.
    const auto [last, error] = std::from_chars(dpi, end, number);
    if (error != std::errc() || last != end || !std::isfinite(number) || number <= 0)
    {
        notes.push_back(PassedOver(std::string("Xft.dpi: ") + dpi, "a number of dots per inch"));
        return 0;
    }
    // Rounded down by the cast: 144 dpi gives 1.5 and so 1, 192 gives 2, 1000 gives 10.4 and is
    // held at 8, and 50 is raised to 1.
    return static_cast<int>(std::clamp(number / 96, 1.0, double{kMaxMagnification}));
}

} // namespace

Magnification MagnificationFrom(const char* orvaScale, const char* gdkScale, const char* xftDpi)
{
    Magnification m;
    // A bad ORVA_SCALE leaves its note and still falls through to GDK_SCALE, then to Xft.dpi; with
    // none usable, max gives 1.
    int factor = FactorOf("ORVA_SCALE", orvaScale, m.notes);
    if (factor == 0)
        factor = FactorOf("GDK_SCALE", gdkScale, m.notes);
    if (factor == 0)
        factor = FactorOfDpi(xftDpi, m.notes);
    m.factor = std::max(1, factor);
    return m;
}

std::string XftDpiOf(std::string_view resources)
{
    constexpr std::string_view name = "Xft.dpi:";
    constexpr std::string_view blanks = " \t\r";
    for (std::size_t at = 0; at < resources.size();)
    {
        std::size_t end = resources.find('\n', at);
        if (end == std::string_view::npos)
            end = resources.size();
        std::string_view line = resources.substr(at, end - at);
        at = end + 1;
        // Only a line that starts with the exact name counts, with no blank before it; the first
        // such line wins.
        if (line.substr(0, name.size()) != name)
            continue;
        line.remove_prefix(name.size());
        const std::size_t first = line.find_first_not_of(blanks);
        if (first == std::string_view::npos)
            return {};
        // The end is found on the shortened line, so "Xft.dpi:\t144 \r" yields "144"; a line of
        // blanks after the name gives empty.
        return std::string(line.substr(first, line.find_last_not_of(blanks) + 1 - first));
    }
    return {};
}

int FittingMagnification(int factor, Size content, Size screen)
{
    // For 800x600 content on a 1920x1080 screen from factor 3: 2400 > 1920 drops it to 2, 1200 >
    // 1080 drops it to 1.
    while (factor > 1 &&
           (content.width * factor > screen.width || content.height * factor > screen.height))
        --factor;
    return std::max(1, factor);
}

int Unmagnified(int desktop, int factor)
{
    const int q = desktop / factor;
    // Integer division truncates toward zero, so a negative remainder steps down one: -1 / 2 gives
    // 0, corrected to -1; -4 / 2 stays -2.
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
        // Source row y - r.top becomes the first of its factor rows in `to`, each pitch pixels
        // apart.
        std::uint32_t* row = to.data() + static_cast<std::size_t>(y - r.top) *
                                             static_cast<std::size_t>(factor) * pitch;
        if (factor == 1)
            std::copy_n(source, width, row);
        else
            for (std::size_t x = 0; x < width; ++x)
                std::fill_n(row + x * static_cast<std::size_t>(factor), factor, source[x]);
        // The first row of the block is filled, then copied down factor - 1 times.
        for (int copy = 1; copy < factor; ++copy)
            std::copy_n(row, width * static_cast<std::size_t>(factor),
                        row + static_cast<std::size_t>(copy) * pitch);
    }
    // The area returned is in source pixels, not magnified ones.
    return r;
}

} // namespace orva::host
