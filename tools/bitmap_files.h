// Encodes images into the two file formats the resource script takes: 8-bit
// palettised BMP and 16-colour ICO. Drawing and colour choice are the callers'.
#pragma once

#include "color.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orva::tools
{

// An image of palette indices, top row first.
struct IndexedImage
{
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette; // at most 256 entries; the file always carries 256
    std::vector<std::uint8_t> pixels;
};

// BITMAPFILEHEADER, BITMAPINFOHEADER (BI_RGB, 8 bits), 256 RGBQUADs, rows bottom-up.
std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image);

// One square icon image: indices into the 16-colour palette, and which pixels
// let the background show through (set in the AND mask, index 0 in the colour bits).
struct IconImage
{
    int size = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<bool> transparent;
};

// An .ico file of 4-bit images with AND masks, in the order given.
std::vector<std::uint8_t> EncodeIco4(std::span<const IconImage> images,
                                     std::span<const Rgb, 16> palette);

} // namespace orva::tools
