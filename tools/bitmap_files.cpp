/*
 * Serialises indexed images into little-endian BMP and ICO byte streams. ByteWriter appends each
 * integer low byte first, and both encoders share the 40-byte info header and Stride's padding of
 * rows to 32-bit words. EncodeBmp8 writes the file header, the info header, a full 256-entry
 * palette and bottom-up rows. EncodeIco4 first writes a directory whose data offsets are summed in
 * advance from each image's size. Then, for each image, it writes a header, the 16-colour palette,
 * 4-bit colour rows and a 1-bit AND mask.
 */
#include "bitmap_files.h"

namespace orva::tools
{
namespace
{

class ByteWriter
{
public:
    // Only the low 8 bits survive the cast, which is what lets U16 and U32 pass in wider values.
    void U8(std::uint32_t v) { m_bytes.push_back(static_cast<std::uint8_t>(v)); }
    // Little-endian: 0x1234 goes out as 0x34, then 0x12.
    void U16(std::uint32_t v)
    {
        U8(v & 0xFF);
        U8(v >> 8);
    }
    void U32(std::uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // An RGBQUAD stores blue, green, red and then a zero reserved byte.
    void RgbQuad(Rgb c)
    {
        U8(c.b);
        U8(c.g);
        U8(c.r);
        U8(0);
    }
    void Bytes(std::span<const std::uint8_t> bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    void Zeros(std::size_t n) { m_bytes.insert(m_bytes.end(), n, 0); }

    // Moves the buffer out, so the writer's contents are left unspecified; call it once, at the
    // end.
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;

// Every DIB row is padded to a whole number of 32-bit words.
std::uint32_t Stride(int width, int bits)
{
    // Bits are rounded up to whole 32-bit words and then counted in bytes: 105 pixels at 8 bits
    // give (840 + 31) / 32 = 27 words, or 108 bytes.
    return ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bits) + 31) / 32) * 4;
}

void WriteInfoHeader(ByteWriter& out, int width, int height, int bits, std::uint32_t imageSize,
                     std::uint32_t colorsUsed)
{
    out.U32(kInfoHeaderSize);
    out.U32(static_cast<std::uint32_t>(width));
    out.U32(static_cast<std::uint32_t>(height));
    out.U16(1); // planes
    out.U16(static_cast<std::uint32_t>(bits));
    out.U32(kBiRgb);
    out.U32(imageSize);
    out.U32(2835); // 72 dpi, as paint programs write it
    out.U32(2835);
    out.U32(colorsUsed);
    // Zero important colours means all of them count.
    out.U32(0);
}

} // namespace

std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image)
{
    const std::uint32_t rowBytes = Stride(image.width, 8);
    const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(image.height);
    // The 14-byte file header, the 40-byte info header and 256 four-byte palette entries put the
    // pixels at byte 1078.
    const std::uint32_t bitsOffset = 14 + kInfoHeaderSize + 256 * 4;

    ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(bitsOffset + imageSize);
    out.U32(0);
    out.U32(bitsOffset);
    WriteInfoHeader(out, image.width, image.height, 8, imageSize, 256);
    for (std::size_t i = 0; i < 256; ++i)
        out.RgbQuad(i < image.palette.size() ? image.palette[i] : Rgb{});
    const auto width = static_cast<std::size_t>(image.width);
    // A positive height tells readers the rows run bottom-up, so the last image row is written
    // first.
    for (int y = image.height - 1; y >= 0; --y)
    {
        out.Bytes(std::span(image.pixels).subspan(static_cast<std::size_t>(y) * width, width));
        // For a width of 105, each row gets 3 zero bytes to reach the 108-byte stride.
        out.Zeros(rowBytes - static_cast<std::uint32_t>(image.width));
    }
    return out.Take();
}

std::vector<std::uint8_t> EncodeIco4(std::span<const IconImage> images,
                                     std::span<const Rgb, 16> palette)
{
    ByteWriter out;
    out.U16(0); // reserved
    out.U16(1); // icon, not cursor
    out.U16(static_cast<std::uint32_t>(images.size()));

    // A 6-byte header plus a 16-byte directory entry per image come before the first image's data;
    // with 2 images that data starts at 38.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    std::vector<std::uint32_t> sizes;
    for (const IconImage& image : images)
    {
        const auto rows = static_cast<std::uint32_t>(image.size);
        // Each image holds the header, a 64-byte palette, and colour plus mask rows; a 32-pixel
        // icon takes 40 + 64 + (16 + 4) * 32 = 744 bytes.
        sizes.push_back(kInfoHeaderSize + 16 * 4 +
                        (Stride(image.size, 4) + Stride(image.size, 1)) * rows);
    }
    for (std::size_t i = 0; i < images.size(); ++i)
    {
        out.U8(static_cast<std::uint32_t>(images[i].size));
        out.U8(static_cast<std::uint32_t>(images[i].size));
        out.U8(16); // colours
        out.U8(0);
        out.U16(1); // planes
        out.U16(4); // bits per pixel
        out.U32(sizes[i]);
        out.U32(offset);
        offset += sizes[i];
    }
    for (const IconImage& image : images)
    {
        const int n = image.size;
        const std::uint32_t colorBytes = Stride(n, 4) * static_cast<std::uint32_t>(n);
        const std::uint32_t maskBytes = Stride(n, 1) * static_cast<std::uint32_t>(n);
        // The header's height counts the colour bits and the mask together.
        WriteInfoHeader(out, n, 2 * n, 4, colorBytes + maskBytes, 0);
        for (Rgb c : palette)
            out.RgbQuad(c);
        for (int y = n - 1; y >= 0; --y)
        {
            std::uint32_t written = 0;
            for (int x = 0; x < n; x += 2)
            {
                auto at = static_cast<std::size_t>(y * n + x);
                // The left pixel goes in the high nibble, and a transparent pixel is written as
                // index 0.
                auto hi = image.transparent[at] ? 0u : image.pixels[at];
                // On an odd size, the last byte's low nibble is past the row's end and stays zero.
                auto lo = (x + 1 < n && !image.transparent[at + 1]) ? image.pixels[at + 1] : 0u;
                out.U8((hi << 4) | (lo & 0x0F));
                ++written;
            }
            out.Zeros(Stride(n, 4) - written);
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
                    // The leftmost pixel takes the top bit, and a set bit marks a pixel that lets
                    // the background through.
                    bits |= (set ? 1u : 0u) << (7 - b);
                }
                out.U8(bits);
                ++written;
            }
            // A 16-pixel mask row fills 2 bytes and is padded with 2 zeros to its 4-byte stride.
            out.Zeros(Stride(n, 1) - written);
        }
    }
    return out.Take();
}

} // namespace orva::tools
