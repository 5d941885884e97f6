// What the headless host shows: the composed screen, or any part of it, as
// an image in memory. Tests compare these images with golden PNG files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orva::host
{

struct Screenshot
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, rows top to bottom

    std::uint32_t at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

} // namespace orva::host
