// Magnification by a whole factor: the factor from the environment, pixels
// copied as exact blocks, and desktop coordinates mapped back.
#include "magnifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orva::host;

namespace
{

// One row of inputs, the ORVA_SCALE and GDK_SCALE variables and the Xft.dpi resource as raw
// strings with nullptr meaning unset, and the factor they must give.
struct FactorCase
{
    const char* orva;
    const char* gdk;
    const char* dpi;
    int expected;
    // How each line on standard error begins: the variable or resource
    // passed over and its value.
    std::vector<std::string> passedOver;
};

TEST(Magnification, ComesFromTheProgramsVariableThenGdkScaleThenTheDesktopsDpi)
{
    // The rows pin both the order and the ranges. The first usable source wins and later ones are
    // not even looked at, so "2", "abc", "many" gives 2 with no notes. An empty variable counts as
    // unset and earns no note. A variable is usable only as a whole number from 1 to 8 with
    // nothing around it. For the DPI the expectations match dividing by 96, rounding down and
    // holding the result to 1..8: 287.9 gives 2, 72 gives 1 and 5000 gives 8. With nothing usable
    // the factor is 1.
    const FactorCase cases[] = {
        {nullptr, nullptr, nullptr, 1, {}},
        {nullptr, "2", nullptr, 2, {}},
        {"3", nullptr, nullptr, 3, {}},
        {"1", "2", "288", 1, {}},
        {"2", "3", nullptr, 2, {}},
        {"2", "abc", "many", 2, {}},
        {"", "2", nullptr, 2, {}},
        {"abc", "2", nullptr, 2, {"ORVA_SCALE=abc "}},
        {"0", "2", nullptr, 2, {"ORVA_SCALE=0 "}},
        {"-2", nullptr, nullptr, 1, {"ORVA_SCALE=-2 "}},
        {"1.5", nullptr, nullptr, 1, {"ORVA_SCALE=1.5 "}},
        {"2x", "3", nullptr, 3, {"ORVA_SCALE=2x "}},
        {"9", nullptr, nullptr, 1, {"ORVA_SCALE=9 "}},
        {"8", nullptr, nullptr, 8, {}},
        {" 2", nullptr, nullptr, 1, {"ORVA_SCALE= 2 "}},
        {nullptr, "0", nullptr, 1, {"GDK_SCALE=0 "}},
        {nullptr, "9", nullptr, 1, {"GDK_SCALE=9 "}},
        {nullptr, "x", "192", 2, {"GDK_SCALE=x "}},
        {nullptr, "", "192", 2, {}},
        {"9", "0", "288", 3, {"ORVA_SCALE=9 ", "GDK_SCALE=0 "}},
        {nullptr, "3", "192", 3, {}},
        {nullptr, nullptr, "96", 1, {}},
        {nullptr, nullptr, "191", 1, {}},
        {nullptr, nullptr, "192", 2, {}},
        {nullptr, nullptr, "144.5", 1, {}},
        {nullptr, nullptr, "287.9", 2, {}},
        {nullptr, nullptr, "300", 3, {}},
        {nullptr, nullptr, "72", 1, {}},
        {nullptr, nullptr, "768", 8, {}},
        {nullptr, nullptr, "5000", 8, {}},
        {nullptr, nullptr, "many", 1, {"Xft.dpi: many "}},
        {nullptr, nullptr, "0", 1, {"Xft.dpi: 0 "}},
        {nullptr, nullptr, "-192", 1, {"Xft.dpi: -192 "}},
        {nullptr, nullptr, "192dpi", 1, {"Xft.dpi: 192dpi "}},
        {nullptr, nullptr, "nan", 1, {"Xft.dpi: nan "}},
    };
    for (const FactorCase& c : cases)
    {
        const Magnification m = MagnificationFrom(c.orva, c.gdk, c.dpi);
        // Names all three inputs, "(unset)" for nullptr, so a failing row can be told apart in the
        // output.
        const std::string named = std::string(c.orva ? c.orva : "(unset)") + " / " +
                                  (c.gdk ? c.gdk : "(unset)") + " / " + (c.dpi ? c.dpi : "(unset)");
        EXPECT_EQ(m.factor, c.expected) << named;
        // ASSERT stops the whole test at the first row whose note count is wrong, which keeps the
        // index loop below inside both vectors.
        ASSERT_EQ(m.notes.size(), c.passedOver.size()) << named;
        for (std::size_t i = 0; i < m.notes.size(); ++i)
        {
            // A note opens with the source and its value, as "ORVA_SCALE=9 " does. Notes follow
            // the order in which the sources are tried, as the "9", "0", "288" row shows before it
            // falls to 288 / 96 = 3.
            EXPECT_TRUE(m.notes[i].starts_with(c.passedOver[i])) << named << ": " << m.notes[i];
            EXPECT_TRUE(m.notes[i].ends_with(", so it is passed over")) << m.notes[i];
        }
    }
}

TEST(Magnification, TheDesktopsDpiIsReadFromItsResources)
{
    // Only the value of a line whose key is exactly "Xft.dpi" comes back, with the blanks, tabs
    // and line ending around it trimmed. A wildcard key, a longer key such as "Xft.dpix", an empty
    // value or no text at all give an empty string.
    EXPECT_EQ(XftDpiOf("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), "192");
    EXPECT_EQ(XftDpiOf("Xft.dpi: 144.5"), "144.5");
    EXPECT_EQ(XftDpiOf("Xft.dpi:\tmany dots \r\n"), "many dots");
    EXPECT_EQ(XftDpiOf("Xft.dpi:\t\n"), "");
    EXPECT_EQ(XftDpiOf("*.dpi:\t192\nXft.dpix:\t1\n"), "");
    EXPECT_EQ(XftDpiOf(""), "");
}

TEST(Magnification, IsLoweredToTheLargestAtWhichTheWindowFits)
{
    // The window needs 660 x 460 pixels times the factor. At 3 that is 1980 x 1380, which 1920 x
    // 1080 cannot hold, while 2 needs 1320 x 920 and fits. The bound is inclusive (1320 fits, 1319
    // does not), an asked factor that fits is kept, and 1 comes back even when the window is
    // larger than the desktop.
    const Size window{660, 460};
    EXPECT_EQ(FittingMagnification(3, window, {1024, 768}), 1);
    EXPECT_EQ(FittingMagnification(3, window, {1920, 1080}), 2);
    EXPECT_EQ(FittingMagnification(2, window, {1320, 920}), 2);
    EXPECT_EQ(FittingMagnification(2, window, {1319, 920}), 1);
    EXPECT_EQ(FittingMagnification(4, window, {3840, 2160}), 4);
    EXPECT_EQ(FittingMagnification(2, window, {100, 100}), 1) << "never below 1";
}

TEST(Magnification, DesktopPixelsMapBackToThePixelTheyShow)
{
    // Division rounds toward minus infinity, not toward zero: -1 / 2 gives -1, so a pixel just
    // left of the window maps outside it rather than onto column 0, and 5 / 3 gives 1.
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
// Pixels lie row after row, with pixel (x, y) at index y * 3 + x, which the expectations below
// rely on.
const PixelView kView{3, 2, kPicture};

TEST(Magnification, EveryPixelBecomesABlockOfItself)
{
    const int factor = 2;
    // A 6 x 4 output with rows 6 apart is exactly the picture at factor 2, and 0xDEAD marks any
    // pixel left unwritten.
    std::vector<std::uint32_t> out(6 * 4, 0xDEAD);
    // The returned rectangle is the part of the picture that was copied, here all of it. Right and
    // bottom are one past the last column and row.
    const Rect done = Magnify(kView, {0, 0, 3, 2}, factor, out, 6);
    EXPECT_EQ(done.right, 3);
    EXPECT_EQ(done.bottom, 2);
    // Output pixel (x, y) must show source pixel (x / 2, y / 2), so each source pixel fills a 2 x
    // 2 block.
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
    // {1, 1, 10, 10} is clipped to {1, 1, 3, 2}, the pixels 0x0D0E0F and 0x101112. At factor 3
    // they become a 6 x 3 block written from the start of the output, not offset by the part's
    // corner times the factor.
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
        // Column 6 of each 7-wide row lies past the 6 written columns.
        EXPECT_EQ(out[static_cast<std::size_t>(y * 7 + 6)], 0xDEADu) << "beyond the part";
    }
}

TEST(Magnification, NothingOutsideThePicture)
{
    std::vector<std::uint32_t> out(4, 0xDEAD);
    // Column 3 is already past the 3-pixel-wide picture, so the clipped part is empty and the
    // output must keep its marker everywhere.
    const Rect done = Magnify(kView, {3, 0, 5, 2}, 1, out, 2);
    EXPECT_EQ(done.right - done.left, 0);
    EXPECT_EQ(out, std::vector<std::uint32_t>(4, 0xDEAD));
}

} // namespace
