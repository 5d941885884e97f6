// The tools' 5 x 7 pixel font (res/art/pixel_font.txt), for their small Latin
// lettering: the emblem's words and the keyboard map's key labels.
#pragma once

#include "text_art.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace orva::tools
{

inline constexpr int kPixelGlyphWidth = 5;
inline constexpr int kPixelGlyphHeight = 7;

// Seven rows of five columns, '#' ink and '.' none.
using PixelGlyph = std::array<std::string, kPixelGlyphHeight>;

class PixelFont
{
public:
    // The font from its text art: one 5 x 7 image a character, named by the
    // character (the semicolon by its name), keyed '#' ink and '.' none. On
    // failure returns nothing and sets error to "line N: what is wrong".
    static std::optional<PixelFont> FromArt(const ArtFile& art, std::string& error);
    // The tree's res/art/pixel_font.txt; on failure prints why and returns nothing.
    static std::optional<PixelFont> LoadTreeFont();

    // The character's rows; blank ones for a character the font lacks.
    const PixelGlyph& Glyph(char c) const;

private:
    std::map<char, PixelGlyph> m_glyphs;
};

} // namespace orva::tools
