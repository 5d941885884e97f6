// Reading and writing 24-bit PNG files of XRGB images, for golden images and
// for looking at what a test drew. Comparing images is golden_image.h's job.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orva::test
{

struct Image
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

bool WritePng(const std::string& path, const Image& image);
std::optional<Image> ReadPng(const std::string& path);

} // namespace orva::test
