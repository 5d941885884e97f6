// Builds the About box's emblem: one 105 x 105 text-art image whose keys are
// colours, stored as an 8-bit BMP with the colours in the order the keys list them.
#include "bitmap_files.h"
#include "text_art.h"
#include "tool_files.h"

#include <cstdio>
#include <string>

namespace
{

constexpr int kSize = 105;

bool build(const art::ArtFile& file, art::IndexedImage& out, std::string& error)
{
    if (file.images.size() != 1 || file.images[0].width != kSize || file.images[0].height != kSize)
    {
        error = "expected one image of 105 x 105";
        return false;
    }
    const art::ArtImage& image = file.images[0];
    if (image.keys.size() > 256)
    {
        error = "more than 256 colours";
        return false;
    }
    for (const art::ArtKey& key : image.keys)
    {
        auto rgb = art::parse_rgb(key.value);
        if (!rgb)
        {
            error = std::string("key '") + key.symbol + "' is not a #RRGGBB colour";
            return false;
        }
        out.palette.push_back(*rgb);
    }
    out.width = kSize;
    out.height = kSize;
    for (const std::string& row : image.rows)
    {
        for (char symbol : row)
        {
            const art::ArtKey* key = image.find_key(symbol);
            out.pixels.push_back(static_cast<std::uint8_t>(key - image.keys.data()));
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: make_emblem emblem.txt emblem.bmp\n");
        return 2;
    }
    const auto file = art::load_text_art(argv[1]);
    if (!file)
        return 1;
    std::string error;
    art::IndexedImage emblem;
    if (!build(*file, emblem, error))
        return art::report_failure(argv[1], error);
    return art::save_file(argv[2], art::encode_bmp8(emblem)) ? 0 : 1;
}
