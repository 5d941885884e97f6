// The program's own glyph strips, loaded as the calculator loads them: at the
// screen's depth, 900 x 30, with cell 0 all background colour.
#include "gdi_leak_check.h"

#include "gdi/window_surface.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace
{

TEST(ProgramStrips, BothStripsLoadAtScreenDepthWithABlankFirstCell)
{
    orva::test::GdiLeakCheck leaks;
    for (int id : {129, 163})
    {
        HBITMAP strip = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(id));
        ASSERT_NE(strip, nullptr) << id;
        BITMAP bm{};
        GetObject(strip, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 900);
        EXPECT_EQ(bm.bmHeight, 30);
        EXPECT_EQ(bm.bmBitsPixel, 32);
        auto view = orva::gdi::ReadBitmapPixels(strip);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(view->pixels[static_cast<std::size_t>(y * 900 + x)], 0xA9B4BAu)
                    << id << " at " << x << ", " << y;
        DeleteObject(strip);
    }
}

} // namespace
