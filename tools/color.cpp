/*
 * Parses a "#RRGGBB" colour into its three bytes and rejects any other shape.
 */
#include "color.h"

#include <charconv>

namespace orva::tools
{

std::optional<Rgb> ParseRgb(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    unsigned value = 0;
    // Checking end rejects a digit run cut short by a non-hex character; six digits cannot
    // overflow unsigned.
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    if (ec != std::errc{} || end != text.data() + 7)
        return std::nullopt;
    // "#1A2B3C" gives r 0x1A, g 0x2B and b 0x3C.
    return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value)};
}

} // namespace orva::tools
