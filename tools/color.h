// Colours as the art sources write them ("#RRGGBB") and the bitmap files store them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orva::tools
{

struct Rgb
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(Rgb, Rgb) = default;
};

std::optional<Rgb> ParseRgb(std::string_view text);

} // namespace orva::tools
