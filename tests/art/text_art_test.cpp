// The text-art reader the generators share: what it accepts and how it reports faults.
#include "test_names.h"
#include "text_art.h"

#include <gtest/gtest.h>

namespace
{

TEST(TextArt, ReadsCommonAndOwnKeysAndRows)
{
    std::string error;
    // Text after ';' is a comment, and the blank line between the rows is skipped, so image "1"
    // has two rows. Keys before the first image are common. A key after an image's header belongs
    // to that image.
    auto file = orva::tools::ParseTextArt("; comment\n"
                                          "key . #A9B4BA ; background\n"
                                          "image 1 3 2 ; Aleph\n"
                                          "key # #FFFFB3\n"
                                          ".#.\n"
                                          "\n"
                                          "#.#\n"
                                          "image 2 1 1\n"
                                          "key . #000000\n"
                                          ".\n",
                                          error);
    ASSERT_TRUE(file.has_value()) << error;
    ASSERT_EQ(file->images.size(), 2u);
    const orva::tools::ArtImage& first = file->images[0];
    EXPECT_EQ(first.name, "1");
    EXPECT_EQ(first.rows, (std::vector<std::string>{".#.", "#.#"}));
    ASSERT_NE(first.FindKey('#'), nullptr);
    EXPECT_EQ(first.FindKey('#')->value, "#FFFFB3");
    EXPECT_EQ(first.FindKey('.')->value, "#A9B4BA");
    // An image's own key overrides the common one, for that image only.
    EXPECT_EQ(file->images[1].FindKey('.')->value, "#000000");
    // Image 1's own '#' key does not carry over to image 2.
    EXPECT_EQ(file->images[1].FindKey('#'), nullptr);
}

struct BadInput
{
    const char* name;
    const char* text;
    const char* error_starts;
};

void PrintTo(const BadInput& c, std::ostream* out)
{
    *out << c.name;
}

class TextArtFault : public ::testing::TestWithParam<BadInput>
{
};

TEST_P(TextArtFault, IsRefusedWithItsLine)
{
    std::string error;
    EXPECT_FALSE(orva::tools::ParseTextArt(GetParam().text, error).has_value());
    // The error must begin with the expected "line N:" prefix.
    EXPECT_EQ(error.rfind(GetParam().error_starts, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    TextArt, TextArtFault,
    ::testing::Values(BadInput{"short row", "key . #000000\nimage a 3 1\n..\n", "line 3:"},
                      BadInput{"symbol without key", "key . #000000\nimage a 2 1\n.#\n", "line 3:"},
                      BadInput{"missing rows", "key . #000000\nimage a 1 3\n.\n.\n", "line 4:"},
                      BadInput{"zero size", "image a 0 3\n", "line 1:"},
                      BadInput{"size not a number", "image a 3x 3\n", "line 1:"},
                      BadInput{"huge size", "image a 99999 1\n", "line 1:"},
                      BadInput{"key too long", "key .. #000000\n", "line 1:"},
                      BadInput{"key without value", "key .\n", "line 1:"},
                      BadInput{"common key late", "key . #0\nimage a 1 1\n.\nkey # #1\n",
                               "line 4:"},
                      BadInput{"stray word", "pixels\n", "line 1:"}),
    orva::test::TestNameOf<BadInput>);

} // namespace
