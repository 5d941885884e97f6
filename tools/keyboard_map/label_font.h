// A 5 x 7 pixel font of capitals, digits and the punctuation printed on US
// keys, for the keyboard map's small Latin labels.
#pragma once

#include <array>
#include <string_view>

namespace orva::tools::keyboard_map
{

constexpr int kLabelGlyphWidth = 5;
constexpr int kLabelGlyphHeight = 7;
constexpr int kLabelAdvance = kLabelGlyphWidth + 1;

// Seven rows of five columns, '#' ink. '^' is the Shift arrow; a character
// the font lacks comes out blank.
std::array<std::string_view, kLabelGlyphHeight> LabelGlyph(char c);

} // namespace orva::tools::keyboard_map
