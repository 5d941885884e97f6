// Reads the built BMP and ICO files back byte by byte for the art tests, on its
// own, so a fault in the generators' writer cannot hide itself. Checks are the tests'.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace art_test
{

struct Rgb
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(Rgb, Rgb) = default;
};

// The BITMAPINFOHEADER fields the checks look at.
struct InfoHeader
{
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // positive: rows stored bottom-up
    std::uint16_t planes = 0;
    std::uint16_t bit_count = 0;
    std::uint32_t compression = 0;
    std::uint32_t colors_used = 0;
};

struct Bmp
{
    InfoHeader info;
    std::uint32_t bits_offset = 0;
    std::vector<Rgb> palette;
    std::vector<std::vector<std::uint8_t>> stored_rows; // in file order
    std::vector<std::uint8_t> top_down;                 // indices, top row first

    Rgb color(int x, int y) const
    {
        return palette.at(top_down.at(static_cast<std::size_t>(y * info.width + x)));
    }
};

// An 8-bit uncompressed BMP; nothing if the bytes do not hold one.
std::optional<Bmp> read_bmp8(const std::vector<std::uint8_t>& bytes);

struct IconEntry
{
    int width = 0;
    int height = 0;
    int color_count = 0;
    int planes = 0;
    int bit_count = 0;
    InfoHeader info;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> pixels; // palette indices, top row first
    std::vector<bool> and_mask;       // true: transparent, top row first
};

// A .ico file of 4-bit images; nothing if the bytes do not hold one.
std::optional<std::vector<IconEntry>> read_ico4(const std::vector<std::uint8_t>& bytes);

std::vector<std::uint8_t> read_file(const std::string& path);

} // namespace art_test
