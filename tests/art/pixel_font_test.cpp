// The tools' pixel font: the tree's file as the keyboard map and the emblem's
// sketcher letter with it, and the faults a hand edit can make in it.
#include "pixel_font.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <string_view>

namespace
{

using orva::tools::PixelFont;
using orva::tools::PixelGlyph;

// A failure in either parsing the art or building the font gives nullopt. Whichever step failed
// leaves its message in error.
std::optional<PixelFont> FontOf(const char* text, std::string& error)
{
    const auto art = orva::tools::ParseTextArt(text, error);
    if (!art)
        return std::nullopt;
    return PixelFont::FromArt(*art, error);
}

// A glyph is blank when each row is five '.' symbols. Glyph returns such a glyph for a character
// the font lacks, as the check on 'a' below expects.
bool IsBlank(const PixelGlyph& glyph)
{
    for (const std::string& row : glyph)
    {
        if (row != ".....")
            return false;
    }
    return true;
}

TEST(PixelFont, TreeFontLettersEveryLabelOfTheKeyboardMapAndTheEmblem)
{
    const auto font = PixelFont::LoadTreeFont();
    ASSERT_TRUE(font.has_value());
    // The US keys' labels, the Shift arrow, and the emblem's words.
    for (const char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789`-=[]\\;',./^"))
        EXPECT_FALSE(IsBlank(font->Glyph(c))) << "'" << c << "'";
    // A lowercase letter gets the blank glyph rather than a failure.
    EXPECT_TRUE(IsBlank(font->Glyph('a'))); // capitals only
}

// Turned half round, row r must equal row n.size()-1-r written backwards. With 7 rows, the middle
// row 3 must read the same both ways.
TEST(PixelFont, NIsTheSameTurnedHalfRound)
{
    // Its diagonal runs from corner to corner through the middle row.
    const auto font = PixelFont::LoadTreeFont();
    ASSERT_TRUE(font.has_value());
    const PixelGlyph& n = font->Glyph('N');
    for (std::size_t row = 0; row < n.size(); ++row)
        EXPECT_EQ(n[row], std::string(n[n.size() - 1 - row].rbegin(), n[n.size() - 1 - row].rend()))
            << "row " << row;
}

// The image named "semicolon" supplies the glyph for ';'. Row 1 is its dot's top.
TEST(PixelFont, SemicolonIsNamedInWords)
{
    std::string error;
    const auto font = FontOf("key . none\nkey # ink\n"
                             "image semicolon 5 7\n"
                             ".....\n..##.\n..##.\n.....\n..##.\n...#.\n..#..\n",
                             error);
    ASSERT_TRUE(font.has_value()) << error;
    EXPECT_EQ(font->Glyph(';')[1], "..##.");
}

struct BadFont
{
    const char* name;
    const char* text;
    const char* error_starts;
};

void PrintTo(const BadFont& c, std::ostream* out)
{
    *out << c.name;
}

class PixelFontFault : public ::testing::TestWithParam<BadFont>
{
};

TEST_P(PixelFontFault, IsRefusedWithItsLine)
{
    std::string error;
    EXPECT_FALSE(FontOf(GetParam().text, error).has_value());
    // rfind(prefix, 0) returns 0 only when error begins with the prefix, so the message must name
    // the expected line.
    EXPECT_EQ(error.rfind(GetParam().error_starts, 0), 0u) << error;
}

#define ORVA_KEYS "key . none\nkey # ink\n"
// Seven blank rows make one complete 5 × 7 image.
#define ORVA_ROWS ".....\n.....\n.....\n.....\n.....\n.....\n.....\n"

INSTANTIATE_TEST_SUITE_P(
    PixelFont, PixelFontFault,
    ::testing::Values(
        BadFont{"a glyph not 5 x 7", ORVA_KEYS "image A 5 1\n.....\n", "line 3:"},
        BadFont{"a name of two characters", ORVA_KEYS "\nimage AB 5 7\n" ORVA_ROWS, "line 4:"},
        BadFont{"a key that is no ink", "key . none\nkey # #FF0000\nimage A 5 7\n" ORVA_ROWS,
                "line 3:"},
        BadFont{"a character twice", ORVA_KEYS "image A 5 7\n" ORVA_ROWS "image A 5 7\n" ORVA_ROWS,
                "line 11:"},
        BadFont{"broken text art", ORVA_KEYS "image A 5 7\n....\n", "line 4:"}),
    orva::test::TestNameOf<BadFont>);

} // namespace
