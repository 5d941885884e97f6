// The built emblem and application icon read back: formats and the drawing's main parts.
#include "dib_file_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using art_test::Rgb;

// Paths under ORVA_ART_DIR, a macro the build has to define.
std::string built(const char* name)
{
    return std::string(ORVA_ART_DIR) + "/" + name;
}

TEST(Emblem, Is105By105EightBitUncompressedBottomUpWith256Colors)
{
    auto bmp = art_test::read_bmp8(art_test::read_file(built("emblem.bmp")));
    ASSERT_TRUE(bmp.has_value());
    EXPECT_EQ(bmp->info.width, 105);
    EXPECT_EQ(bmp->info.height, 105);
    EXPECT_EQ(bmp->info.bit_count, 8);
    EXPECT_EQ(bmp->info.compression, 0u);
    // The full 8-bit palette, whether the header's colors_used says 0 or 256.
    EXPECT_EQ(bmp->palette.size(), 256u);
    // Rows of 105 bytes are padded to 108.
    EXPECT_EQ(art_test::read_file(built("emblem.bmp")).size(), bmp->bits_offset + 108u * 105u);
}

TEST(Emblem, IsADrawingNotAFlatFill)
{
    auto bmp = art_test::read_bmp8(art_test::read_file(built("emblem.bmp")));
    ASSERT_TRUE(bmp.has_value());
    // Sorting and unique leave one copy of each palette index the pixels use; at least three must
    // remain.
    std::vector<std::uint8_t> used = bmp->top_down;
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    EXPECT_GE(used.size(), 3u);
}

// The standard 16-colour palette in its usual order.
const Rgb kStandard[16] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};
// Positions in kStandard: 4 is (0, 0, 128), 6 is (0, 128, 128), 11 is yellow and 12 is blue.
constexpr int kBlack = 0, kDarkBlue = 4, kDarkCyan = 6, kYellow = 11, kBlue = 12;

class Icon : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file is read again for each test, and a failed read stops the test in SetUp.
        auto read = art_test::read_ico4(art_test::read_file(built("orvanume.ico")));
        ASSERT_TRUE(read.has_value());
        images = *read;
        ASSERT_EQ(images.size(), 2u);
    }

    // Counts opaque pixels of one palette index in rows top to bottom, clamped to the image; the
    // default bottom of 99 covers every row of either icon.
    int count(const art_test::IconEntry& e, int index, int top = 0, int bottom = 99) const
    {
        int n = 0;
        for (int y = std::max(0, top); y <= std::min(e.height - 1, bottom); ++y)
        {
            for (int x = 0; x < e.width; ++x)
            {
                auto at = static_cast<std::size_t>(y * e.width + x);
                n += !e.and_mask[at] && e.pixels[at] == index;
            }
        }
        return n;
    }

    std::vector<art_test::IconEntry> images;
};

TEST_F(Icon, Holds32And16PixelImagesIn16ColorsWithMasks)
{
    const int sizes[] = {32, 16};
    for (std::size_t i = 0; i < 2; ++i)
    {
        const auto& e = images[i];
        EXPECT_EQ(e.width, sizes[i]);
        EXPECT_EQ(e.height, sizes[i]);
        EXPECT_EQ(e.color_count, 16);
        EXPECT_EQ(e.planes, 1);
        EXPECT_EQ(e.bit_count, 4);
        EXPECT_EQ(e.info.size, 40u);
        EXPECT_EQ(e.info.height, 2 * sizes[i]); // colour bits and AND mask together
        EXPECT_EQ(e.info.compression, 0u);
        ASSERT_EQ(e.palette.size(), 16u);
        EXPECT_TRUE(std::equal(e.palette.begin(), e.palette.end(), std::begin(kStandard)));
    }
}

TEST_F(Icon, ShowsAYellowAlephAndBlackSignsAboveABlueBandAt32)
{
    const auto& large = images[0];
    // Rows 0 to 21 hold the letters and rows 22 to 31 the band: yellow only above it, blue only
    // within it.
    EXPECT_GT(count(large, kYellow, 0, 21), 40);
    EXPECT_GT(count(large, kBlack, 0, 21), 40);
    EXPECT_EQ(count(large, kYellow, 22, 31), 0);
    // A band across the whole width below the letters.
    EXPECT_GE(count(large, kBlue, 22, 31) + count(large, kDarkBlue, 22, 31), 32 * 5);
    EXPECT_EQ(count(large, kBlue, 0, 21), 0);
    // Transparent pixels carry colour index 0, as the AND mask expects.
    for (std::size_t i = 0; i < large.pixels.size(); ++i)
    {
        if (large.and_mask[i])
        {
            EXPECT_EQ(large.pixels[i], 0) << "pixel " << i;
        }
    }
}

TEST_F(Icon, DrawsTheSmallImageOnAnOpaqueDarkCyanGround)
{
    const auto& small = images[1];
    // The 16-pixel image has no transparent pixel: every mask bit is clear.
    EXPECT_TRUE(
        std::none_of(small.and_mask.begin(), small.and_mask.end(), [](bool t) { return t; }));
    // The top-left and bottom-right corners both show the ground.
    EXPECT_EQ(small.pixels.front(), kDarkCyan);
    EXPECT_EQ(small.pixels.back(), kDarkCyan);
    // More than half of its 256 pixels are dark cyan.
    EXPECT_GT(count(small, kDarkCyan), 16 * 16 / 2);
    EXPECT_GT(count(small, kYellow), 20);
}

} // namespace
