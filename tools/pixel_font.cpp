/*
 * Builds the tools' pixel font from text art and serves its glyphs. FromArt checks each image in
 * turn (a name that stands for one character, a 5 x 7 size, only the '#' ink and '.' none keys)
 * and copies its rows into a map keyed by that character, stopping at the first bad image.
 * LoadTreeFont reads the font file fixed at build time and reports any failure against that path.
 * Glyph looks a character up in the map and falls back to a shared blank glyph.
 */
#include "pixel_font.h"

#include "art_generator.h"
#include "tool_files.h"

#include <algorithm>

namespace orva::tools
{
namespace
{

// The character an image stands for: its one-character name, or the
// semicolon's, which the text art cannot write as a name.
std::optional<char> CharacterNamed(const std::string& name)
{
    // Any other name longer than one character, or an empty name, stands for no character.
    if (name == "semicolon")
        return ';';
    if (name.size() == 1)
        return name[0];
    return std::nullopt;
}

bool HasInkKeys(const ArtImage& image)
{
    // Each key must be one of the two known pairs; an image that uses only one of them, or has no
    // keys, still passes.
    for (const ArtKey& key : image.keys)
    {
        const bool known =
            (key.symbol == '#' && key.value == "ink") || (key.symbol == '.' && key.value == "none");
        if (!known)
            return false;
    }
    return true;
}

} // namespace

std::optional<PixelFont> PixelFont::FromArt(const ArtFile& art, std::string& error)
{
    PixelFont font;
    for (const ArtImage& image : art.images)
    {
        const std::string where = "line " + std::to_string(image.line) + ": ";
        const auto character = CharacterNamed(image.name);
        if (!character)
        {
            error = where + "image \"" + image.name + "\" names no one character";
            return std::nullopt;
        }
        if (image.width != kPixelGlyphWidth || image.height != kPixelGlyphHeight)
        {
            error = where + "image \"" + image.name + "\" is not 5 x 7";
            return std::nullopt;
        }
        if (!HasInkKeys(image))
        {
            error = where + "image \"" + image.name + "\" has keys other than '# ink' and '. none'";
            return std::nullopt;
        }
        PixelGlyph glyph;
        // The seven rows of the art are copied into the glyph as they stand.
        std::copy(image.rows.begin(), image.rows.end(), glyph.begin());
        // emplace fails for a character already in the map, so one repeated character fails the
        // whole font and the map holds one glyph per character.
        if (!font.m_glyphs.emplace(*character, glyph).second)
        {
            error = where + "a second image of \"" + image.name + "\"";
            return std::nullopt;
        }
    }
    return font;
}

std::optional<PixelFont> PixelFont::LoadTreeFont()
{
    const char* path = ORVA_PIXEL_FONT_FILE;
    const auto art = LoadTextArt(path);
    // When LoadTextArt fails, nothing is reported here.
    if (!art)
        return std::nullopt;
    std::string error;
    auto font = FromArt(*art, error);
    if (!font)
        ReportFailure(path, error);
    return font;
}

const PixelGlyph& PixelFont::Glyph(char c) const
{
    // Static, so the reference returned for a missing character stays valid after the call.
    static const PixelGlyph blank = {".....", ".....", ".....", ".....", ".....", ".....", "....."};
    const auto found = m_glyphs.find(c);
    return found == m_glyphs.end() ? blank : found->second;
}

} // namespace orva::tools
