#include "bitmap_files.h"

#include <fstream>
#include <iterator>

namespace art
{
namespace
{

class ByteWriter
{
public:
    void u8(std::uint32_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void u16(std::uint32_t v)
    {
        u8(v & 0xFF);
        u8(v >> 8);
    }
    void u32(std::uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void rgbquad(Rgb c)
    {
        u8(c.b);
        u8(c.g);
        u8(c.r);
        u8(0);
    }
    void zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }

    std::vector<std::uint8_t> bytes;
};

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;

// Every DIB row is padded to a whole number of 32-bit words.
std::uint32_t stride(int width, int bits)
{
    return ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bits) + 31) / 32) * 4;
}

void info_header(ByteWriter& out, int width, int height, int bits, std::uint32_t image_size,
                 std::uint32_t colors_used)
{
    out.u32(kInfoHeaderSize);
    out.u32(static_cast<std::uint32_t>(width));
    out.u32(static_cast<std::uint32_t>(height));
    out.u16(1); // planes
    out.u16(static_cast<std::uint32_t>(bits));
    out.u32(kBiRgb);
    out.u32(image_size);
    out.u32(2835); // 72 dpi, as paint programs write it
    out.u32(2835);
    out.u32(colors_used);
    out.u32(0);
}

} // namespace

std::vector<std::uint8_t> encode_bmp8(const IndexedImage& image)
{
    const std::uint32_t row_bytes = stride(image.width, 8);
    const std::uint32_t image_size = row_bytes * static_cast<std::uint32_t>(image.height);
    const std::uint32_t bits_offset = 14 + kInfoHeaderSize + 256 * 4;

    ByteWriter out;
    out.u8('B');
    out.u8('M');
    out.u32(bits_offset + image_size);
    out.u32(0);
    out.u32(bits_offset);
    info_header(out, image.width, image.height, 8, image_size, 256);
    for (std::size_t i = 0; i < 256; ++i)
        out.rgbquad(i < image.palette.size() ? image.palette[i] : Rgb{});
    for (int y = image.height - 1; y >= 0; --y)
    {
        auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        out.bytes.insert(out.bytes.end(), row, row + image.width);
        out.zeros(row_bytes - static_cast<std::uint32_t>(image.width));
    }
    return out.bytes;
}

std::vector<std::uint8_t> encode_ico4(std::span<const IconImage> images,
                                      std::span<const Rgb, 16> palette)
{
    ByteWriter out;
    out.u16(0); // reserved
    out.u16(1); // icon, not cursor
    out.u16(static_cast<std::uint32_t>(images.size()));

    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    std::vector<std::uint32_t> sizes;
    for (const IconImage& image : images)
    {
        const auto rows = static_cast<std::uint32_t>(image.size);
        sizes.push_back(kInfoHeaderSize + 16 * 4 +
                        (stride(image.size, 4) + stride(image.size, 1)) * rows);
    }
    for (std::size_t i = 0; i < images.size(); ++i)
    {
        out.u8(static_cast<std::uint32_t>(images[i].size));
        out.u8(static_cast<std::uint32_t>(images[i].size));
        out.u8(16); // colours
        out.u8(0);
        out.u16(1); // planes
        out.u16(4); // bits per pixel
        out.u32(sizes[i]);
        out.u32(offset);
        offset += sizes[i];
    }
    for (const IconImage& image : images)
    {
        const int n = image.size;
        const std::uint32_t color_bytes = stride(n, 4) * static_cast<std::uint32_t>(n);
        const std::uint32_t mask_bytes = stride(n, 1) * static_cast<std::uint32_t>(n);
        // The header's height counts the colour bits and the mask together.
        info_header(out, n, 2 * n, 4, color_bytes + mask_bytes, 0);
        for (Rgb c : palette)
            out.rgbquad(c);
        for (int y = n - 1; y >= 0; --y)
        {
            std::uint32_t written = 0;
            for (int x = 0; x < n; x += 2)
            {
                auto at = static_cast<std::size_t>(y * n + x);
                auto hi = image.transparent[at] ? 0u : image.pixels[at];
                auto lo = (x + 1 < n && !image.transparent[at + 1]) ? image.pixels[at + 1] : 0u;
                out.u8((hi << 4) | (lo & 0x0F));
                ++written;
            }
            out.zeros(stride(n, 4) - written);
        }
        for (int y = n - 1; y >= 0; --y)
        {
            std::uint32_t written = 0;
            for (int x = 0; x < n; x += 8)
            {
                std::uint32_t bits = 0;
                for (int b = 0; b < 8; ++b)
                {
                    bool set =
                        x + b < n && image.transparent[static_cast<std::size_t>(y * n + x + b)];
                    bits |= (set ? 1u : 0u) << (7 - b);
                }
                out.u8(bits);
                ++written;
            }
            out.zeros(stride(n, 1) - written);
        }
    }
    return out.bytes;
}

bool read_text_file(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool write_binary_file(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

} // namespace art
