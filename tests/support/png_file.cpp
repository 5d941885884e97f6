/*
 * Converts between the XRGB pixel words of an Image and 8-bit RGB PNG files through libpng.
 * WritePng streams one row at a time with the low-level write API, while ReadPng uses the
 * simplified png_image API to decode the file into packed RGB bytes and then repacks them into
 * pixel words.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace orva::test
{
namespace
{

struct FileCloser
{
    // Lets File close its stream whenever it goes out of scope, including at the early returns
    // below.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

bool WritePng(const std::string& path, const Image& image)
{
    // An image with no area is refused before any file is created.
    if (image.width <= 0 || image.height <= 0)
        return false;
    File file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
    // libpng reports errors by jumping back here; the structs are then destroyed and false is
    // returned, while the File deleter still closes the file.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            std::uint32_t p = image.at(x, y);
            auto i = static_cast<std::size_t>(x) * 3;
            // The pixel 0x00123456 becomes the bytes 0x12, 0x34, 0x56; the top byte is dropped.
            row[i] = static_cast<png_byte>(p >> 16);
            row[i + 1] = static_cast<png_byte>(p >> 8);
            row[i + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::optional<Image> ReadPng(const std::string& path)
{
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&reader, path.c_str()))
        return std::nullopt;
    // Asking for PNG_FORMAT_RGB after the header has been read makes libpng convert whatever the
    // file stores into three bytes per pixel.
    reader.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(reader));
    // A row stride of 0 means the rows are packed one after another, which matches the
    // PNG_IMAGE_SIZE buffer.
    if (!png_image_finish_read(&reader, nullptr, bytes.data(), 0, nullptr))
    {
        png_image_free(&reader);
        return std::nullopt;
    }
    Image image;
    image.width = static_cast<int>(reader.width);
    image.height = static_cast<int>(reader.height);
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = (static_cast<std::uint32_t>(bytes[i * 3]) << 16) |
                          (static_cast<std::uint32_t>(bytes[i * 3 + 1]) << 8) | bytes[i * 3 + 2];
    return image;
}

} // namespace orva::test
