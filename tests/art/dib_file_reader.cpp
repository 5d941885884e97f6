/*
 * Parses 8-bit BMP files and 4-bit ICO files from a byte vector into plain structs for the art
 * tests. A bounds-checked little-endian cursor does every read, and each reader takes its headers
 * in file order. It then turns the stored rows into pixel data with the top row first. Each reader
 * returns nothing if a read runs past the end or a header field is outside what it accepts.
 * read_file loads the bytes for either reader, and the BMP reader also keeps the rows in file
 * order.
 */
#include "dib_file_reader.h"

#include <fstream>
#include <iterator>

namespace art_test
{
namespace
{

// Holds a reference, so the byte vector must outlive the cursor. A read past the end sets ok to
// false for good, returns 0 and leaves the position where it was. Callers can therefore read a
// whole header and check ok once.
struct Cursor
{
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    bool ok = true;

    void skip(std::size_t n)
    {
        if (at + n > bytes.size())
            ok = false;
        else
            at += n;
    }

    // A little-endian field of up to 4 bytes.
    std::uint32_t get(int n)
    {
        if (at + static_cast<std::size_t>(n) > bytes.size())
        {
            ok = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<std::uint32_t>(bytes[at++]) << (8 * i);
        return v;
    }
};

// Reads the 40-byte header field by field. The image size, the two resolutions and the
// important-colors count are read past and not kept.
InfoHeader read_info(Cursor& c)
{
    InfoHeader h;
    h.size = c.get(4);
    h.width = static_cast<std::int32_t>(c.get(4));
    h.height = static_cast<std::int32_t>(c.get(4));
    h.planes = static_cast<std::uint16_t>(c.get(2));
    h.bit_count = static_cast<std::uint16_t>(c.get(2));
    h.compression = c.get(4);
    c.skip(4 * 3); // image size, resolution
    h.colors_used = c.get(4);
    c.get(4);
    return h;
}

std::vector<Rgb> read_palette(Cursor& c, std::uint32_t count)
{
    std::vector<Rgb> palette;
    // A short file ends the loop early, with a short palette and ok false for the caller to check.
    for (std::uint32_t i = 0; i < count && c.ok; ++i)
    {
        // Each entry is stored blue, green, red, reserved, so as a little-endian word red sits in
        // bits 16 to 23 and blue in the low byte.
        auto quad = c.get(4);
        palette.push_back({static_cast<std::uint8_t>(quad >> 16),
                           static_cast<std::uint8_t>(quad >> 8), static_cast<std::uint8_t>(quad)});
    }
    return palette;
}

std::size_t stride(int width, int bits)
{
    // Rows are padded to whole 32-bit words: 105 pixels at 8 bits give (840 + 31) / 32 * 4 = 108
    // bytes.
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

} // namespace

std::optional<Bmp> read_bmp8(const std::vector<std::uint8_t>& bytes)
{
    Cursor c{bytes};
    Bmp bmp;
    if (c.get(2) != 0x4D42) // "BM"
        return std::nullopt;
    // Passes over the file size and the two reserved words to reach the offset of the pixel bits.
    c.skip(8);
    bmp.bits_offset = c.get(4);
    bmp.info = read_info(c);
    // Accepts only the 40-byte header, 8 bits per pixel, a positive width and at most 256 colors;
    // the height may be negative.
    if (!c.ok || bmp.info.size != 40 || bmp.info.bit_count != 8 || bmp.info.width <= 0 ||
        bmp.info.height == 0 || bmp.info.colors_used > 256)
        return std::nullopt;
    // A colors_used of 0 means the full 256-entry palette.
    bmp.palette = read_palette(c, bmp.info.colors_used ? bmp.info.colors_used : 256);
    const int height = bmp.info.height < 0 ? -bmp.info.height : bmp.info.height;
    const std::size_t row_bytes = stride(bmp.info.width, 8);
    // All padded rows must fit between bits_offset and the end of the bytes.
    if (!c.ok || bmp.bits_offset + row_bytes * static_cast<std::size_t>(height) > bytes.size())
        return std::nullopt;
    for (int y = 0; y < height; ++y)
    {
        auto row = bytes.begin() + static_cast<std::ptrdiff_t>(
                                       bmp.bits_offset + row_bytes * static_cast<std::size_t>(y));
        // Each stored row keeps only its width in pixels, dropping the padding.
        bmp.stored_rows.emplace_back(row, row + bmp.info.width);
    }
    for (int y = 0; y < height; ++y)
    {
        // A positive height stores the bottom row first, so top row y comes from stored row height
        // - 1 - y. For height 105, y = 0 reads stored row 104. A negative height keeps the stored
        // order.
        const auto& row =
            bmp.stored_rows[static_cast<std::size_t>(bmp.info.height > 0 ? height - 1 - y : y)];
        bmp.top_down.insert(bmp.top_down.end(), row.begin(), row.end());
    }
    // Every index must name a palette entry; with colors_used 16, an index of 16 rejects the file.
    for (std::uint8_t index : bmp.top_down)
    {
        if (index >= bmp.palette.size())
            return std::nullopt;
    }
    return bmp;
}

std::optional<std::vector<IconEntry>> read_ico4(const std::vector<std::uint8_t>& bytes)
{
    Cursor c{bytes};
    // Needs reserved word 0 and type 1; if the first word fails, the second is not read.
    if (c.get(2) != 0 || c.get(2) != 1)
        return std::nullopt;
    const std::uint32_t count = c.get(2);
    std::vector<IconEntry> entries;
    std::vector<std::uint32_t> offsets;
    for (std::uint32_t i = 0; i < count && c.ok; ++i)
    {
        IconEntry& e = entries.emplace_back();
        e.width = static_cast<int>(c.get(1));
        e.height = static_cast<int>(c.get(1));
        e.color_count = static_cast<int>(c.get(1));
        // Passes over the reserved byte, and further on the image's byte count, keeping only the
        // offset.
        c.get(1);
        e.planes = static_cast<int>(c.get(2));
        e.bit_count = static_cast<int>(c.get(2));
        c.get(4);
        offsets.push_back(c.get(4));
    }
    if (!c.ok)
        return std::nullopt;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        IconEntry& e = entries[i];
        // Each image gets its own cursor at its offset, so an offset past the end shows up as
        // image.ok false.
        Cursor image{bytes, offsets[i]};
        e.info = read_info(image);
        // The image header's height counts the color rows and the AND mask together, so it must be
        // twice the directory's height.
        if (!image.ok || e.info.bit_count != 4 || e.info.width != e.width ||
            e.info.height != 2 * e.height)
            return std::nullopt;
        // A colors_used of 0 means the full 16 colors.
        e.palette = read_palette(image, e.info.colors_used ? e.info.colors_used : 16);
        const int n = e.width;
        const std::size_t color_stride = stride(n, 4);
        const std::size_t mask_stride = stride(n, 1);
        const std::size_t color_at = image.at;
        // The mask follows the color rows directly. At 32 pixels, color rows are 16 bytes and mask
        // rows 4, so the mask starts 512 bytes after the colors.
        const std::size_t mask_at = color_at + color_stride * static_cast<std::size_t>(n);
        if (!image.ok || mask_at + mask_stride * static_cast<std::size_t>(n) > bytes.size())
            return std::nullopt;
        for (int y = n - 1; y >= 0; --y) // both bitmaps are stored bottom-up
        {
            for (int x = 0; x < n; ++x)
            {
                std::uint8_t pair = bytes[color_at + color_stride * static_cast<std::size_t>(y) +
                                          static_cast<std::size_t>(x / 2)];
                // Two pixels share a byte, the left one in the high nibble.
                e.pixels.push_back(x % 2 ? pair & 0x0F : pair >> 4);
                std::uint8_t bits = bytes[mask_at + mask_stride * static_cast<std::size_t>(y) +
                                          static_cast<std::size_t>(x / 8)];
                // Mask bits run from the most significant bit: pixel x = 0 is bit 7 of its row's
                // first byte.
                e.and_mask.push_back(((bits >> (7 - x % 8)) & 1) != 0);
            }
        }
    }
    return entries;
}

// A missing or unreadable file gives an empty vector, which either reader rejects at its first
// check.
std::vector<std::uint8_t> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace art_test
