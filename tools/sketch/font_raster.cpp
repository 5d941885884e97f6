/*
 * Wraps FreeType to turn one letter of a font into a cropped coverage image, then scales that
 * image into a small pixel box. Open creates the library and face together at a 400 pixel size, so
 * Render only ever sees a ready face. Render loads the outline without hinting, can thicken it,
 * rasterizes it anti-aliased and crops to the pixels at least half covered. FitArea averages the
 * crop onto the target grid, and Fit turns those averages into a mask while keeping ink on each
 * outer edge.
 */
#include "font_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace orva::tools::sketch
{

namespace
{
// A large size gives the crop many samples per target pixel before Fit scales it down.
constexpr int kPixelSize = 400;
}

// Holds both FreeType handles; the destructor frees the face before the library it belongs to.
struct FontRaster::Library
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Library()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

FontRaster::FontRaster(std::unique_ptr<Library> library) : m_library(std::move(library)) {}
FontRaster::~FontRaster() = default;

std::unique_ptr<FontRaster> FontRaster::Open(const std::string& path)
{
    auto library = std::make_unique<Library>();
    // If any step fails, the Library is destroyed on return and frees whatever handles were
    // already created.
    if (FT_Init_FreeType(&library->library) != 0 ||
        FT_New_Face(library->library, path.c_str(), 0, &library->face) != 0 ||
        FT_Set_Pixel_Sizes(library->face, 0, kPixelSize) != 0)
        return nullptr;
    return std::unique_ptr<FontRaster>(new FontRaster(std::move(library)));
}

Coverage FontRaster::Render(char32_t code, double embolden) const
{
    FT_Face face = m_library->face;
    Coverage out;
    // FT_LOAD_NO_BITMAP keeps embedded bitmaps out, so the glyph should be an outline; any other
    // format yields an empty Coverage.
    if (FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return out;
    if (embolden > 0)
        FT_Outline_Embolden(&face->glyph->outline, static_cast<FT_Pos>(embolden * kPixelSize * 64));
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return out;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    int left = static_cast<int>(bitmap.width), right = -1, top = static_cast<int>(bitmap.rows),
        bottom = -1;
    // Bitmap bytes 0..255 become coverage 0..1; pitch is the byte stride of one row.
    auto value = [&](int x, int y) { return bitmap.buffer[y * bitmap.pitch + x] / 255.0f; };
    for (int y = 0; y < static_cast<int>(bitmap.rows); ++y)
    {
        for (int x = 0; x < static_cast<int>(bitmap.width); ++x)
        {
            // Only pixels at least half covered set the crop box, but the fainter pixels inside
            // the box are still kept in values.
            if (value(x, y) >= 0.5f)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // No pixel reached 0.5, so the letter has no ink and an empty Coverage is returned.
    if (right < 0)
        return out;
    out.width = right - left + 1;
    out.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
    {
        for (int x = left; x <= right; ++x)
            out.values.push_back(value(x, y));
    }
    return out;
}

std::vector<double> FitArea(const Coverage& letter, int width, int height)
{
    // Each target pixel becomes the mean of the source samples that fall into it.
    std::vector<double> area(static_cast<std::size_t>(width * height));
    std::vector<int> samples(area.size());
    const double sx = static_cast<double>(letter.width) / width;
    const double sy = static_cast<double>(letter.height) / height;
    for (int y = 0; y < letter.height; ++y)
    {
        for (int x = 0; x < letter.width; ++x)
        {
            // For example, a 120 wide letter fitted into 30 gives sx = 4, so source columns 0..3
            // land in column 0; the min catches rounding at the far edge.
            int tx = std::min(width - 1, static_cast<int>(x / sx));
            int ty = std::min(height - 1, static_cast<int>(y / sy));
            area[static_cast<std::size_t>(ty * width + tx)] += letter.At(x, y);
            ++samples[static_cast<std::size_t>(ty * width + tx)];
        }
    }
    for (std::size_t i = 0; i < area.size(); ++i)
        area[i] = samples[i] ? area[i] / samples[i] : 0.0;
    return area;
}

Mask Fit(const Coverage& letter, int width, int height, double threshold)
{
    Mask mask{width, height, std::vector<bool>(static_cast<std::size_t>(width * height))};
    const std::vector<double> area = FitArea(letter, width, height);
    for (std::size_t i = 0; i < area.size(); ++i)
        mask.ink[i] = area[i] >= threshold;
    // An outermost row or column left empty gets its best-covered pixel back.
    auto keepLine = [&](bool isRow, int line)
    {
        int length = isRow ? width : height;
        int best = 0;
        for (int i = 0; i < length; ++i)
        {
            int x = isRow ? i : line, y = isRow ? line : i;
            if (mask.At(x, y))
                return;
            int bx = isRow ? best : line, by = isRow ? line : best;
            // The best index moves only on a strictly larger share, so ties keep the earliest
            // pixel; a line with all zero shares gets its first pixel.
            if (area[static_cast<std::size_t>(y * width + x)] >
                area[static_cast<std::size_t>(by * width + bx)])
                best = i;
        }
        mask.Set(isRow ? best : line, isRow ? line : best, true);
    };
    // Rows are fixed before columns, so a corner set for an edge row can already satisfy the
    // column check.
    keepLine(true, 0);
    keepLine(true, height - 1);
    keepLine(false, 0);
    keepLine(false, width - 1);
    return mask;
}

} // namespace orva::tools::sketch
