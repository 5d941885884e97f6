// The glyph art and the program agree on the strips' background: the colour
// the art file's key gives its background symbol is the one the dialog paints
// its own background with and the keys take as transparent.
#include "glyph_strip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{

TEST(GlyphArt, BackgroundIsTheProgramsBackgroundColour)
{
    std::ifstream file(ORVA_GLYPH_ART);
    ASSERT_TRUE(file) << "cannot read " << ORVA_GLYPH_ART;
    // The line "key . #RRGGBB" (std::regex is avoided: GCC 12 warns inside
    // it under the sanitizers).
    const std::string prefix = "key . #";
    std::string line, hex;
    while (hex.empty() && std::getline(file, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            hex = line.substr(prefix.size(), 6);
    ASSERT_EQ(hex.size(), 6u) << "no key for the background symbol '.'";
    const unsigned long rgb = std::stoul(hex, nullptr, 16);
    EXPECT_EQ(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), BACKGROUND_COLOR)
        << "the art's background is #" << hex;
}

} // namespace
