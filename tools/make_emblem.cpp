// Builds the About box's emblem: one 105 x 105 text-art image whose keys are
// colours, stored as an 8-bit BMP with the colours in the order the keys list them.
#include "bitmap_files.h"
#include "text_art.h"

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
    std::string text;
    std::string error;
    if (!art::read_text_file(argv[1], text))
    {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    auto file = art::parse_text_art(text, error);
    art::IndexedImage emblem;
    if (!file || !build(*file, emblem, error))
    {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!art::write_binary_file(argv[2], art::encode_bmp8(emblem)))
    {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
