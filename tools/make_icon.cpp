// Builds the application icon from its text art: a 32 x 32 and a 16 x 16 image
// whose keys name colours of the standard 16-colour palette, or "transparent".
#include "art_generator.h"
#include "bitmap_files.h"

#include <array>
#include <string>

namespace
{

using namespace orva::tools;

// The standard 16-colour palette, in the order 16-colour icons store it.
constexpr std::array<Rgb, 16> kPalette{{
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

bool MakeIcon(const ArtFile& art, std::vector<FileBytes>& files, std::string& error)
{
    const int sizes[] = {32, 16};
    if (art.images.size() != 2)
    {
        error = "expected a 32 x 32 and a 16 x 16 image";
        return false;
    }
    std::vector<IconImage> images;
    for (std::size_t i = 0; i < 2; ++i)
    {
        const ArtImage& image = art.images[i];
        const std::string where = "image at line " + std::to_string(image.line) + ": ";
        if (image.width != sizes[i] || image.height != sizes[i])
        {
            error =
                where + "expected " + std::to_string(sizes[i]) + " x " + std::to_string(sizes[i]);
            return false;
        }
        IconImage& icon = images.emplace_back();
        icon.size = sizes[i];
        for (const std::string& row : image.rows)
        {
            for (char symbol : row)
            {
                const std::string& value = image.FindKey(symbol)->value;
                if (value == "transparent")
                {
                    icon.pixels.push_back(0);
                    icon.transparent.push_back(true);
                    continue;
                }
                auto rgb = ParseRgb(value);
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
    files.push_back(EncodeIco4(images, kPalette));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return RunArtGenerator({"make_icon", "icon.txt icon.ico", 1, MakeIcon}, argc, argv);
}
