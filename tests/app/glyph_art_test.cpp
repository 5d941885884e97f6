// The glyph art and the program agree on the strips' background: the colour
// the art file's key gives its background symbol is the one the dialog paints
// its own background with and the keys take as transparent.
#include "glyph_strip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace
{

TEST(GlyphArt, BackgroundIsTheProgramsBackgroundColour)
{
    std::ifstream file(ORVA_GLYPH_ART);
    ASSERT_TRUE(file) << "cannot read " << ORVA_GLYPH_ART;
    std::stringstream text;
    text << file.rdbuf();
    const std::string art = text.str();
    std::smatch key;
    ASSERT_TRUE(std::regex_search(art, key, std::regex(R"(\nkey \. #([0-9A-Fa-f]{6}))")))
        << "no key for the background symbol '.'";
    const unsigned long rgb = std::stoul(key[1].str(), nullptr, 16);
    EXPECT_EQ(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), BACKGROUND_COLOR)
        << "the art's background is #" << key[1].str();
}

} // namespace
