// A 5 x 7 pixel font of capitals, digits and the punctuation printed on US
// keys, for the keyboard map's small Latin labels.
#pragma once

#include <array>
#include <string_view>

namespace keyboard_map
{

constexpr int kLabelGlyphWidth = 5;
constexpr int kLabelGlyphHeight = 7;
constexpr int kLabelAdvance = kLabelGlyphWidth + 1;

// Seven rows of five columns, '#' ink. '^' is the Shift arrow; a character
// the font lacks comes out blank.
std::array<std::string_view, kLabelGlyphHeight> label_glyph(char c);

// The width in pixels of `text` drawn with one blank column between glyphs.
int label_width(std::string_view text);

} // namespace keyboard_map
