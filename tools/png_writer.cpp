/*
 * Packs 0xAARRGGBB pixels into the byte order libpng's simplified API expects, RGB or RGBA, and
 * writes the file through png_image_write_to_file, reporting libpng's message on failure.
 */
#include "png_writer.h"

#include "tool_files.h"

#include <png.h>

#include <vector>

namespace orva::tools
{

bool WritePng(const char* path, int width, int height, std::span<const std::uint32_t> pixels,
              bool alpha)
{
    // Extra pixels past width x height are allowed and ignored by the first() below.
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    {
        ReportFailure(path, "no picture to write");
        return false;
    }
    const std::size_t channels = alpha ? 4 : 3;
    std::vector<png_byte> bytes;
    bytes.reserve(pixels.size() * channels);
    for (const std::uint32_t p : std::span(pixels).first(static_cast<std::size_t>(width) *
                                                         static_cast<std::size_t>(height)))
    {
        // For example, 0x80FF8000 gives the bytes FF 80 00, followed by 80 only when alpha is
        // true.
        bytes.push_back(static_cast<png_byte>(p >> 16));
        bytes.push_back(static_cast<png_byte>(p >> 8));
        bytes.push_back(static_cast<png_byte>(p));
        if (alpha)
            bytes.push_back(static_cast<png_byte>(p >> 24));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // A row stride of 0 lets libpng derive it from the width and format, which matches the tightly
    // packed bytes.
    if (png_image_write_to_file(&image, path, 0, bytes.data(), 0, nullptr) == 0)
    {
        ReportFailure(path, image.message);
        return false;
    }
    return true;
}

} // namespace orva::tools
