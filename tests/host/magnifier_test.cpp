// Magnification by a whole factor: the factor from the environment, pixels
// copied as exact blocks, and desktop coordinates mapped back.
#include "magnifier.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orva::host;

namespace
{

struct FactorCase
{
    const char* orva;
    const char* gdk;
    int expected;
};

TEST(Magnification, ComesFromTheProgramsVariableThenFromGdkScale)
{
    const FactorCase cases[] = {
        {nullptr, nullptr, 1}, {nullptr, "2", 2},   {"3", nullptr, 3},  {"1", "2", 1},
        {"2", "3", 2},         {"", "2", 2},        {"abc", "2", 2},    {"0", "2", 2},
        {"-2", nullptr, 1},    {"1.5", nullptr, 1}, {"2x", "3", 3},     {"9", nullptr, 1},
        {"8", nullptr, 8},     {nullptr, "0", 1},   {" 2", nullptr, 1},
    };
    for (const FactorCase& c : cases)
        EXPECT_EQ(MagnificationFrom(c.orva, c.gdk), c.expected)
            << (c.orva ? c.orva : "(unset)") << " / " << (c.gdk ? c.gdk : "(unset)");
}

TEST(Magnification, DesktopPixelsMapBackToThePixelTheyShow)
{
    EXPECT_EQ(Unmagnified(0, 2), 0);
    EXPECT_EQ(Unmagnified(1, 2), 0);
    EXPECT_EQ(Unmagnified(2, 2), 1);
    EXPECT_EQ(Unmagnified(5, 3), 1);
    EXPECT_EQ(Unmagnified(-1, 2), -1) << "left of the window is outside it";
    EXPECT_EQ(Unmagnified(-2, 2), -1);
    EXPECT_EQ(Unmagnified(-3, 2), -2);
    EXPECT_EQ(Unmagnified(7, 1), 7);
}

// A 3 x 2 picture whose every pixel differs.
const std::vector<std::uint32_t> kPicture{0x010203, 0x040506, 0x070809,
                                          0x0A0B0C, 0x0D0E0F, 0x101112};
const PixelView kView{3, 2, kPicture};

TEST(Magnification, EveryPixelBecomesABlockOfItself)
{
    const int factor = 2;
    std::vector<std::uint32_t> out(6 * 4, 0xDEAD);
    const Rect done = Magnify(kView, {0, 0, 3, 2}, factor, out, 6);
    EXPECT_EQ(done.right, 3);
    EXPECT_EQ(done.bottom, 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(out[static_cast<std::size_t>(y * 6 + x)],
                      kPicture[static_cast<std::size_t>((y / 2) * 3 + x / 2)])
                << x << ", " << y;
}

TEST(Magnification, APartIsClippedToThePictureAndWrittenFromItsCorner)
{
    // Asked for more than there is: columns 1..2 of row 1 only, at factor 3,
    // into rows 7 pixels apart whose last pixel stays untouched.
    std::vector<std::uint32_t> out(7 * 3, 0xDEAD);
    const Rect done = Magnify(kView, {1, 1, 10, 10}, 3, out, 7);
    EXPECT_EQ(done.left, 1);
    EXPECT_EQ(done.top, 1);
    EXPECT_EQ(done.right, 3);
    EXPECT_EQ(done.bottom, 2);
    for (int y = 0; y < 3; ++y)
    {
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(out[static_cast<std::size_t>(y * 7 + x)], x < 3 ? 0x0D0E0Fu : 0x101112u)
                << x << ", " << y;
        EXPECT_EQ(out[static_cast<std::size_t>(y * 7 + 6)], 0xDEADu) << "beyond the part";
    }
}

TEST(Magnification, NothingOutsideThePicture)
{
    std::vector<std::uint32_t> out(4, 0xDEAD);
    const Rect done = Magnify(kView, {3, 0, 5, 2}, 1, out, 2);
    EXPECT_EQ(done.right - done.left, 0);
    EXPECT_EQ(out, std::vector<std::uint32_t>(4, 0xDEAD));
}

} // namespace
