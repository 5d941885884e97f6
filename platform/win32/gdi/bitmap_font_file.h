// The embedded bitmap strikes of a TrueType file, read without a font engine:
// the table directory, the Unicode character map (cmap format 4), and the
// one-bit strikes of EBLC/EBDT whose glyphs are bit-aligned images (index
// subtable formats 1 and 2, image formats 2 and 5). Every read is checked
// against the file's bytes; anything else is refused with a reason.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orva::gdi
{

struct BitmapGlyph
{
    int advance = 0;
    int left = 0; // from the pen position to the first column
    int top = 0;  // rows above the baseline
    int width = 0;
    int rows = 0;
    std::size_t imageOffset = 0; // of its rows * width bits, in the file, row after row
};

struct BitmapStrike
{
    int ppem = 0;
    int ascent = 0;
    int descent = 0;
    // By code point of the 256 the caller asked for: the glyph the character
    // map gives, else the strike's .notdef, else an empty glyph.
    std::array<BitmapGlyph, 256> glyphs;
};

// The strikes of `file` in the file's order, for the characters `codePoints`
// names (Unicode, 0 for one the caller draws as .notdef; character 0 always is). Null, with `why`
// saying what is wrong, when the file is not such a font or is damaged; the
// glyphs of a strike that is returned can all be decoded.
std::optional<std::vector<BitmapStrike>>
ReadBitmapFont(std::span<const std::uint8_t> file, const std::array<std::uint32_t, 256>& codePoints,
               std::string& why);

// The glyph's pixels, rows * width, 1 where there is ink.
std::vector<std::uint8_t> GlyphPixels(std::span<const std::uint8_t> file, const BitmapGlyph& glyph);

} // namespace orva::gdi
