// Builds the application icon from its text art: a 32 x 32 and a 16 x 16 image
// whose keys name colours of the standard 16-colour palette, or "transparent".
#include "bitmap_files.h"
#include "text_art.h"
#include "tool_files.h"

#include <array>
#include <cstdio>
#include <string>

namespace
{

// The standard 16-colour palette, in the order 16-colour icons store it.
constexpr std::array<art::Rgb, 16> kPalette{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

bool build(const art::ArtFile& file, std::vector<art::IconImage>& out, std::string& error)
{
    const int sizes[] = {32, 16};
    if (file.images.size() != 2)
    {
        error = "expected a 32 x 32 and a 16 x 16 image";
        return false;
    }
    for (std::size_t i = 0; i < 2; ++i)
    {
        const art::ArtImage& image = file.images[i];
        const std::string where = "image at line " + std::to_string(image.line) + ": ";
        if (image.width != sizes[i] || image.height != sizes[i])
        {
            error =
                where + "expected " + std::to_string(sizes[i]) + " x " + std::to_string(sizes[i]);
            return false;
        }
        art::IconImage& icon = out.emplace_back();
        icon.size = sizes[i];
        for (const std::string& row : image.rows)
        {
            for (char symbol : row)
            {
                const std::string& value = image.find_key(symbol)->value;
                if (value == "transparent")
                {
                    icon.pixels.push_back(0);
                    icon.transparent.push_back(true);
                    continue;
                }
                auto rgb = art::parse_rgb(value);
                std::size_t index = 0;
                while (rgb && index < kPalette.size() && !(kPalette[index] == *rgb))
                    ++index;
                if (!rgb || index == kPalette.size())
                {
                    error = where + "key '" + symbol + "' is not a colour of the 16-colour palette";
                    return false;
                }
                icon.pixels.push_back(static_cast<std::uint8_t>(index));
                icon.transparent.push_back(false);
            }
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: make_icon icon.txt icon.ico\n");
        return 2;
    }
    const auto file = art::load_text_art(argv[1]);
    if (!file)
        return 1;
    std::string error;
    std::vector<art::IconImage> images;
    if (!build(*file, images, error))
        return art::report_failure(argv[1], error);
    return art::save_file(argv[2], art::encode_ico4(images, kPalette)) ? 0 : 1;
}
