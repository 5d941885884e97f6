// Builds the About box's emblem: one 105 x 105 text-art image whose keys are
// colours, stored as an 8-bit BMP with the colours in the order the keys list them.
#include "art_generator.h"
#include "bitmap_files.h"

#include <string>

namespace
{

using namespace orva::tools;

constexpr int kSize = 105;

bool MakeEmblem(const ArtFile& art, std::vector<FileBytes>& files, std::string& error)
{
    if (art.images.size() != 1 || art.images[0].width != kSize || art.images[0].height != kSize)
    {
        error = "expected one image of 105 x 105";
        return false;
    }
    const ArtImage& image = art.images[0];
    if (image.keys.size() > 256)
    {
        error = "more than 256 colours";
        return false;
    }
    IndexedImage emblem;
    for (const ArtKey& key : image.keys)
    {
        auto rgb = ParseRgb(key.value);
        if (!rgb)
        {
            error = std::string("key '") + key.symbol + "' is not a #RRGGBB colour";
            return false;
        }
        emblem.palette.push_back(*rgb);
    }
    emblem.width = kSize;
    emblem.height = kSize;
    for (const std::string& row : image.rows)
    {
        for (char symbol : row)
        {
            const ArtKey* key = image.FindKey(symbol);
            emblem.pixels.push_back(static_cast<std::uint8_t>(key - image.keys.data()));
        }
    }
    files.push_back(EncodeBmp8(emblem));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return RunArtGenerator({"make_emblem", "emblem.txt emblem.bmp", 1, MakeEmblem}, argc, argv);
}
