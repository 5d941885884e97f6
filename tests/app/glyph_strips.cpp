/*
 * Reads the two 8-bit glyph strip bitmaps once each and turns their palette colours into
 * 0x00RRGGBB pixels, which StripImage and CellPixel serve to the tests. Read looks in the folder
 * named by kArtFolderVariable when that variable is set and non-empty, and otherwise in the
 * build's ORVA_ART_DIR. CopyStripsTo always copies from ORVA_ART_DIR.
 */
#include "glyph_strips.h"

#include "dib_file_reader.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace orva::test
{
namespace
{

// The order matters: index 0 is the colour strip and index 1 is the black one, as StripImage reads
// them.
constexpr const char* kStripFiles[] = {"glyphs_color.bmp", "glyphs_mono.bmp"};

Image Read(const std::string& file)
{
    const char* folder = std::getenv(kArtFolderVariable);
    // A variable that is set but empty counts as unset.
    const std::string path =
        std::string(folder != nullptr && folder[0] != '\0' ? folder : ORVA_ART_DIR) + "/" + file;
    const std::optional<art_test::Bmp> bmp = art_test::read_bmp8(art_test::read_file(path));
    if (!bmp)
    {
        std::fprintf(stderr, "no 8-bit glyph strip at %s\n", path.c_str());
        // Any file that read_bmp8 rejects ends the whole test program, not just one test.
        std::abort();
    }
    Image image;
    image.width = bmp->info.width;
    image.height = bmp->info.height;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const art_test::Rgb c = bmp->color(x, y);
            // For example, r 0x12, g 0x34 and b 0x56 pack to 0x123456. Rows are pushed in the
            // order y runs, with x fastest.
            image.pixels.push_back(static_cast<std::uint32_t>(c.r) << 16 |
                                   static_cast<std::uint32_t>(c.g) << 8 | c.b);
        }
    return image;
}

} // namespace

const char* NameOf(Strip strip)
{
    return strip == Strip::Color ? "colour" : "black";
}

std::ostream& operator<<(std::ostream& out, Strip strip)
{
    return out << NameOf(strip);
}

const Image& StripImage(Strip strip)
{
    // These are function-local statics, so the first call of either kind reads both files. Later
    // calls reuse the loaded images.
    static const Image color = Read(kStripFiles[0]);
    static const Image black = Read(kStripFiles[1]);
    return strip == Strip::Color ? color : black;
}

void CopyStripsTo(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    for (const char* file : kStripFiles)
        std::filesystem::copy_file(std::filesystem::path(ORVA_ART_DIR) / file, folder / file,
                                   std::filesystem::copy_options::overwrite_existing);
}

std::uint32_t CellPixel(Strip strip, int cell, int x, int y)
{
    // The cell's origin is kCellSize columns per cell. For example, cell 2 at x 5 reads column 2 *
    // kCellSize + 5 of row y.
    return StripImage(strip).at(kCellSize * cell + x, y);
}

} // namespace orva::test
