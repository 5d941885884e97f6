// Block transfers as the program uses them: clipping, display DCs with an
// origin and clip rectangles, overlapping copies, and the letter key's
// five-step transparent glyph draw.
#include "gdi_leak_check.h"

#include "gdi/window_surface.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace
{

// Used as the glyph DC's background colour, it becomes white in the monochrome mask and every
// other colour black, even RGB(169, 180, 187).
constexpr COLORREF kBackground = RGB(169, 180, 186);

struct Surface
{
    explicit Surface(int w, int h, POINT origin = {0, 0}, std::span<const RECT> clip = {})
    {
        bitmap = CreateBitmap(w, h, 1, 32, nullptr);
        hdc = orva::gdi::CreateSurfaceDC(bitmap, origin, clip);
    }
    // The DC goes first so the bitmap is no longer selected; DeleteObject refuses a selected
    // bitmap.
    ~Surface()
    {
        DeleteDC(hdc);
        DeleteObject(bitmap);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // Reads the bitmap itself, so origin and clip play no part and (x, y) are bitmap pixels. The
    // stored RRGGBB in the low three bytes is turned into a COLORREF's BBGGRR order: 0x00A9B4BA
    // gives RGB(169, 180, 186).
    COLORREF at(int x, int y) const
    {
        auto view = orva::gdi::ReadBitmapPixels(bitmap);
        std::uint32_t p = view->pixels[static_cast<std::size_t>(y * view->width + x)];
        return RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF);
    }
    HBITMAP bitmap;
    HDC hdc;
};

void Fill(HDC dc, RECT r, COLORREF c)
{
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Logical (0, 0) is bitmap (10, 10), so the fill covers the whole bitmap. The clip, given in
// bitmap pixels, then cuts it to columns 10..19 and 30..39 and rows 10..19.
TEST(Blit, DisplayDCsDrawAtTheirOriginInsideTheirClipRectangles)
{
    orva::test::GdiLeakCheck leaks;
    const RECT clip[] = {{10, 10, 20, 20}, {30, 10, 40, 20}};
    Surface s(50, 30, POINT{10, 10}, clip);
    Fill(s.hdc, RECT{-100, -100, 100, 100}, RGB(255, 0, 0));
    EXPECT_EQ(s.at(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(s.at(39, 19), RGB(255, 0, 0));
    EXPECT_EQ(s.at(25, 15), RGB(0, 0, 0)); // between the two rectangles
    EXPECT_EQ(s.at(9, 10), RGB(0, 0, 0));
    EXPECT_EQ(s.at(10, 20), RGB(0, 0, 0));
    // Logical (0, 0) is the origin.
    EXPECT_EQ(GetPixel(s.hdc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(s.hdc, 12, 0), CLR_INVALID); // clipped away
    RECT box{};
    // The bounding box covers bitmap columns 10..40; less the origin's 10, that is logical 0..30.
    EXPECT_EQ(GetClipBox(s.hdc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 30);
}

// Intersecting leaves one rectangle, 5..15, and excluding 8..12 from it leaves a ring, the only
// part the fill paints.
TEST(Blit, TheProgramsClipNarrowsTheWindowLayersClip)
{
    orva::test::GdiLeakCheck leaks;
    Surface s(20, 20);
    EXPECT_EQ(IntersectClipRect(s.hdc, 5, 5, 15, 15), SIMPLEREGION);
    EXPECT_EQ(ExcludeClipRect(s.hdc, 8, 8, 12, 12), COMPLEXREGION);
    Fill(s.hdc, RECT{0, 0, 20, 20}, RGB(0, 255, 0));
    EXPECT_EQ(s.at(5, 5), RGB(0, 255, 0));
    EXPECT_EQ(s.at(4, 5), RGB(0, 0, 0));
    EXPECT_EQ(s.at(10, 10), RGB(0, 0, 0)); // excluded
    EXPECT_EQ(s.at(14, 14), RGB(0, 255, 0));
    EXPECT_EQ(s.at(15, 15), RGB(0, 0, 0));
}

// Only destination columns 0 and 1 (source 2 and 3) and rows 8 and 9 (source 0 and 1) lie inside
// both bitmaps, and the call still succeeds.
TEST(Blit, CopiesAreClippedToBothBitmaps)
{
    orva::test::GdiLeakCheck leaks;
    Surface dst(10, 10), src(4, 4);
    Fill(src.hdc, RECT{0, 0, 4, 4}, RGB(9, 9, 9));
    // Starts left of the destination and reads past the source's right edge.
    EXPECT_TRUE(BitBlt(dst.hdc, -2, 8, 10, 10, src.hdc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.at(0, 8), RGB(9, 9, 9));
    EXPECT_EQ(dst.at(1, 9), RGB(9, 9, 9));
    EXPECT_EQ(dst.at(2, 9), RGB(0, 0, 0)); // beyond the source's 4 columns
    EXPECT_EQ(dst.at(0, 7), RGB(0, 0, 0));
}

// A left-to-right copy would overwrite pixel 2 before reading it for pixel 4, leaving RGB(0, 0, 0)
// there instead of RGB(2, 0, 0).
TEST(Blit, OverlappingCopiesWithinOneBitmapReadTheOldPixels)
{
    orva::test::GdiLeakCheck leaks;
    Surface s(8, 1);
    for (int x = 0; x < 8; ++x)
        SetPixel(s.hdc, x, 0, RGB(x, 0, 0));
    EXPECT_TRUE(BitBlt(s.hdc, 2, 0, 6, 1, s.hdc, 0, 0, SRCCOPY));
    for (int x = 2; x < 8; ++x)
        EXPECT_EQ(s.at(x, 0), RGB(x - 2, 0, 0)) << x;
}

TEST(Blit, FillRectTakesASystemColorIndexPlusOneForABrush)
{
    orva::test::GdiLeakCheck leaks;
    Surface s(2, 2);
    const RECT r{0, 0, 2, 2};
    EXPECT_TRUE(FillRect(s.hdc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(s.at(1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_FALSE(FillRect(s.hdc, &r, reinterpret_cast<HBRUSH>(200)));
}

// The strip cell used below: background everywhere, with ink of a few colours,
// among them white, black and a colour one step from the background.
const COLORREF kInk[] = {RGB(255, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(169, 180, 187),
                         RGB(0, 4, 249)};

// Ink falls exactly where x and y agree modulo 5, 180 of the cell's 900 pixels: (0, 0) is red, (1,
// 1) black, (1, 0) background.
COLORREF CellPixel(int x, int y)
{
    if ((x * 7 + y * 3) % 5 == 0)
        return kInk[(x + y) % 5];
    return kBackground;
}

COLORREF FacePixel(int x, int y)
{
    return RGB(x * 6, y * 6, 100);
}

TEST(Blit, TheKeysTransparentGlyphShowsTheFaceWhereTheCellIsBackground)
{
    orva::test::GdiLeakCheck leaks;
    // The glyph strip: cell 0 blank, cell 1 the pattern above.
    Surface screen(80, 80, POINT{20, 10});
    HDC loader = CreateCompatibleDC(screen.hdc);
    HBITMAP strip = CreateCompatibleBitmap(screen.hdc, 60, 30);
    HGDIOBJ oldStrip = SelectObject(loader, strip);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            SetPixel(loader, x, y, x < 30 ? kBackground : CellPixel(x - 30, y));
    // The strip must leave this DC before the glyph DC can select it, since a bitmap sits in one
    // DC at a time.
    SelectObject(loader, oldStrip);
    DeleteDC(loader);

    // The key's face, 36 x 36 at the item DC's origin.
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x)
            SetPixel(screen.hdc, x, y, FacePixel(x, y));

    // This snapshot lets the test show that the draw leaves no GDI object behind.
    auto before = orva::gdi::CountLiveObjects();
    {
        HDC item = screen.hdc;
        const int x = 3, y = 3, index = 1;
        HDC glyph = CreateCompatibleDC(item);
        HDC mask = CreateCompatibleDC(item);
        HDC work = CreateCompatibleDC(item);
        HBITMAP maskBitmap = CreateBitmap(30, 30, 1, 1, nullptr);
        HBITMAP workBitmap = CreateCompatibleBitmap(item, 30, 30);
        HGDIOBJ oldGlyph = SelectObject(glyph, strip);
        HGDIOBJ oldMask = SelectObject(mask, maskBitmap);
        HGDIOBJ oldWork = SelectObject(work, workBitmap);
        ASSERT_TRUE(BitBlt(work, 0, 0, 30, 30, item, x, y, SRCCOPY));
        // With kBackground as this DC's background colour, step 2 writes 1 to the mask where the
        // cell is background and 0 at ink.
        SetBkColor(glyph, kBackground);
        ASSERT_TRUE(BitBlt(mask, 0, 0, 30, 30, glyph, 30 * index, 0, SRCCOPY));
        // In steps 3 to 5, work first becomes face XOR cell. The mask, turned white or black by
        // work's default white background and black text, keeps that at background and zeroes it
        // at ink. The second XOR with the cell then gives the face again at background and the ink
        // itself elsewhere.
        ASSERT_TRUE(BitBlt(work, 0, 0, 30, 30, glyph, 30 * index, 0, SRCINVERT));
        ASSERT_TRUE(BitBlt(work, 0, 0, 30, 30, mask, 0, 0, SRCAND));
        ASSERT_TRUE(BitBlt(work, 0, 0, 30, 30, glyph, 30 * index, 0, SRCINVERT));
        ASSERT_TRUE(BitBlt(item, x, y, 30, 30, work, 0, 0, SRCCOPY));
        // Each bitmap is deselected before it is deleted, since a selected one is refused.
        SelectObject(glyph, oldGlyph);
        SelectObject(mask, oldMask);
        SelectObject(work, oldWork);
        DeleteDC(glyph);
        DeleteDC(mask);
        DeleteDC(work);
        DeleteObject(maskBitmap);
        DeleteObject(workBitmap);
    }
    EXPECT_TRUE(orva::test::SameLiveObjects(before, orva::gdi::CountLiveObjects()));

    int inkPixels = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x)
        {
            bool inCell = x >= 3 && x < 33 && y >= 3 && y < 33;
            COLORREF cell = inCell ? CellPixel(x - 3, y - 3) : kBackground;
            COLORREF expected = cell == kBackground ? FacePixel(x, y) : cell;
            inkPixels += cell != kBackground;
            // The item DC's logical (x, y) is bitmap (20 + x, 10 + y).
            ASSERT_EQ(screen.at(20 + x, 10 + y), expected) << "at " << x << ", " << y;
        }
    EXPECT_GT(inkPixels, 100);
    DeleteObject(strip);
}

} // namespace
