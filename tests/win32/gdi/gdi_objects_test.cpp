// The handle table and device contexts: checked handles, selection and
// deletion rules, the initial state of a memory DC, saved states, caps, and
// what a new bitmap holds.
#include "gdi_leak_check.h"
#include "test_names.h"

#include "gdi/window_surface.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace
{

// Fails the test unless GetObject filled the whole BITMAP, then returns it.
BITMAP Describe(HGDIOBJ bitmap)
{
    BITMAP bm{};
    EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    return bm;
}

// A new memory DC holds a 1 x 1 one-bit bitmap, which is why a bitmap compatible with it is
// monochrome.
TEST(GdiObjects, ANewMemoryDCHasWhiteBackgroundBlackTextAndAOneByOneMonochromeBitmap)
{
    orva::test::GdiLeakCheck leaks;
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    BITMAP bm = Describe(GetCurrentObject(dc, OBJ_BITMAP));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmPlanes, 1);
    // ...so a bitmap compatible with it is monochrome, as documented.
    HBITMAP compatible = CreateCompatibleBitmap(dc, 30, 30);
    EXPECT_EQ(Describe(compatible).bmBitsPixel, 1);
    DeleteObject(compatible);
    DeleteDC(dc);
}

// Once a 32-bit bitmap is selected, compatible bitmaps take the device's depth; 640 pixels at four
// bytes each make rows of 2560 bytes.
TEST(GdiObjects, BitmapsCompatibleWithAColorDCAreAtScreenDepth)
{
    orva::test::GdiLeakCheck leaks;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP color = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, color);
    HBITMAP compatible = CreateCompatibleBitmap(dc, 640, 30);
    BITMAP bm = Describe(compatible);
    EXPECT_EQ(bm.bmBitsPixel, GetDeviceCaps(dc, BITSPIXEL));
    EXPECT_EQ(bm.bmWidth, 640);
    EXPECT_EQ(bm.bmHeight, 30);
    EXPECT_EQ(bm.bmWidthBytes, 640 * 4);
    SelectObject(dc, old);
    DeleteObject(compatible);
    DeleteObject(color);
    DeleteDC(dc);
}

TEST(GdiObjects, DeviceCapsDescribeA96DpiTrueColorScreen)
{
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    // -1 means more than 256 colours, as on a true-colour device.
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_BITBLT);
    DeleteDC(dc);
}

// The first selection hands back the DC's default, the stock white brush. Putting it back
// deselects blue, so both brushes can be deleted.
TEST(GdiObjects, SelectObjectReturnsThePreviousObjectOfThatKind)
{
    orva::test::GdiLeakCheck leaks;
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ first = SelectObject(dc, red);
    EXPECT_EQ(first, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, blue), red);
    EXPECT_EQ(SelectObject(dc, first), blue);
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(blue));
    DeleteDC(dc);
}

// A selected object survives DeleteObject: the call fails, the refused-delete count rises by one,
// and the handle still names a bitmap. This lasts until the DC's old bitmap is put back.
TEST(GdiObjects, DeleteObjectIsRefusedWhileTheObjectIsSelected)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    auto before = orva::gdi::CountLiveObjects();
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(orva::gdi::CountLiveObjects().refusedDeletes, before.refusedDeletes + 1);
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP)); // still alive
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(dc);
}

// While a holds the bitmap, selecting it into b fails with nullptr. Once a gives it up, b takes it
// and returns its own previous bitmap.
TEST(GdiObjects, ABitmapSitsInOneDCAtATime)
{
    orva::test::GdiLeakCheck leaks;
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(a, bitmap);
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    SelectObject(a, old);
    HGDIOBJ oldB = SelectObject(b, bitmap);
    EXPECT_NE(oldB, nullptr);
    SelectObject(b, oldB);
    DeleteObject(bitmap);
    DeleteDC(a);
    DeleteDC(b);
}

// A deleted handle differs from the new one made in its slot, so it stays dead. Selecting it,
// asking its type or deleting it all fail, the last with ERROR_INVALID_HANDLE.
TEST(GdiObjects, StaleAndForeignHandlesFailWithoutHarm)
{
    orva::test::GdiLeakCheck leaks;
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(DeleteObject(brush));
    // The freed slot is reused, but the old handle stays dead.
    HBRUSH again = CreateSolidBrush(RGB(4, 5, 6));
    EXPECT_NE(again, brush);
    EXPECT_EQ(SelectObject(dc, brush), nullptr);
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // A brush is not a DC, a DC is not a brush, and made-up values are nothing.
    EXPECT_EQ(SetBkColor(reinterpret_cast<HDC>(again), 0), CLR_INVALID);
    // DCs are freed with DeleteDC only, so DeleteObject on one fails.
    EXPECT_FALSE(DeleteObject(dc));
    EXPECT_FALSE(BitBlt(reinterpret_cast<HDC>(0x12345678), 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(reinterpret_cast<HDC>(static_cast<std::uintptr_t>(-1)), 0, 0), CLR_INVALID);
    EXPECT_TRUE(DeleteDC(dc));
    // The second DeleteDC meets a handle already freed.
    EXPECT_FALSE(DeleteDC(dc));
    DeleteObject(again);
}

// Deleting a stock object reports success yet leaves it alive; an index out of range and
// DEFAULT_PALETTE give nullptr.
TEST(GdiObjects, StockObjectsSurviveDeleteObject)
{
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetObjectType(white), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(DEFAULT_PALETTE), nullptr);
}

// DeleteDC lets go of the selected bitmap, so the bitmap can be deleted without being deselected
// first.
TEST(GdiObjects, DeleteDCReleasesWhatIsSelected)
{
    orva::test::GdiLeakCheck leaks;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
    SelectObject(dc, bitmap);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(bitmap));
}

// States are numbered from 1. RestoreDC(-1) pops state 2 (background 2, red brush), and
// RestoreDC(1) pops back to state 1 (background 1, white brush). That leaves nothing saved, so a
// second RestoreDC(1) fails.
TEST(GdiObjects, RestoreDCBringsBackTheSavedStateAndItsObjects)
{
    orva::test::GdiLeakCheck leaks;
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SetBkColor(dc, RGB(1, 1, 1));
    int saved = SaveDC(dc);
    EXPECT_EQ(saved, 1);
    SelectObject(dc, red);
    SetBkColor(dc, RGB(2, 2, 2));
    EXPECT_EQ(SaveDC(dc), 2);
    SetBkColor(dc, RGB(3, 3, 3));
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetBkColor(dc), RGB(2, 2, 2));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), red);
    EXPECT_TRUE(RestoreDC(dc, saved));
    EXPECT_EQ(GetBkColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(RestoreDC(dc, 1)); // nothing saved any more
    EXPECT_TRUE(DeleteObject(red));
    DeleteDC(dc);
}

// Nine pixels need two bytes, already WORD-aligned, so each row is two bytes and the two rows take
// four. Set bits are white: row 0's 0x80 lights pixel 0 and row 1's 0x40 lights pixel 1.
TEST(GdiObjects, BitmapBitsRoundTripInTheDocumentedLayout)
{
    orva::test::GdiLeakCheck leaks;
    // Monochrome rows are padded to a WORD, the leftmost pixel in the top bit.
    const BYTE mono[] = {0x80, 0x00, 0x40, 0x00};
    HBITMAP bitmap = CreateBitmap(9, 2, 1, 1, mono);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    BYTE back[4] = {};
    // GetBitmapBits returns the byte count, four, and the bytes exactly as given.
    EXPECT_EQ(GetBitmapBits(bitmap, sizeof back, back), 4);
    EXPECT_EQ(std::vector<BYTE>(back, back + 4), std::vector<BYTE>(mono, mono + 4));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// Three bitmaps are refused: a negative width, 7 bits a pixel, and 100000 x 100000 at four bytes
// each, 40 000 000 000 bytes. A 0 x 0 request still gives a handle, described as one bit a pixel.
TEST(GdiObjects, ImpossibleBitmapsAreRefused)
{
    orva::test::GdiLeakCheck leaks;
    EXPECT_EQ(CreateBitmap(-1, 5, 1, 1, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(5, 5, 1, 7, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), nullptr);
    HBITMAP empty = CreateBitmap(0, 0, 1, 32, nullptr);
    EXPECT_EQ(Describe(empty).bmBitsPixel, 1);
    DeleteObject(empty);
}

// A new bitmap is black wherever nothing was drawn, whatever was drawn
// elsewhere and in whatever order, even where its memory held another
// bitmap's white just before.
struct WhiteAreas
{
    const char* name;
    std::vector<RECT> areas; // filled white one after another
    // Every pixel is read once this many areas are filled, and again at the end.
    std::size_t readAfter = 0;
};

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& out, const WhiteAreas& w)
{
    return out << w.name;
}

class NewBitmaps : public ::testing::TestWithParam<WhiteAreas>
{
};

// Every pixel of the bitmap in `dc` is white in the first `filled` areas, black elsewhere.
void ExpectWhiteIn(HDC dc, int width, int height, std::span<const RECT> filled)
{
    // Rectangles are half-open like RECT, so a pixel on the right or bottom edge is outside.
    // ASSERT_EQ returns from this function at the first wrong pixel, and the caller goes on.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            bool white = false;
            for (const RECT& r : filled)
                white = white || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
            ASSERT_EQ(GetPixel(dc, x, y), white ? RGB(255, 255, 255) : RGB(0, 0, 0))
                << "pixel " << x << ", " << y << " after " << filled.size() << " areas";
        }
}

TEST_P(NewBitmaps, AreBlackWhereNothingWasDrawn)
{
    orva::test::GdiLeakCheck leaks;
    const int width = 40, height = 30;
    const std::vector<RECT>& areas = GetParam().areas;
    // Both depths run the same drawings, each with its own DC and bitmaps.
    for (UINT bits : {32u, 1u})
    {
        // Labels failures with the depth under test.
        SCOPED_TRACE(bits == 1 ? "monochrome" : "colour");
        HDC dc = CreateCompatibleDC(nullptr);
        // A bitmap of the same size is filled white and freed just before the one under test is
        // made, so any reuse of its memory would show as white.
        HBITMAP before = CreateBitmap(width, height, 1, bits, nullptr);
        HGDIOBJ old = SelectObject(dc, before);
        PatBlt(dc, 0, 0, width, height, WHITENESS);
        // Deselected first, since a selected bitmap cannot be deleted.
        SelectObject(dc, old);
        DeleteObject(before);

        HBITMAP bitmap = CreateBitmap(width, height, 1, bits, nullptr);
        old = SelectObject(dc, bitmap);
        for (std::size_t i = 0; i < areas.size(); ++i)
        {
            // The mid-way check reads the first readAfter areas before area readAfter is filled;
            // readAfter 0 skips it, leaving only the final check.
            if (i == GetParam().readAfter && i > 0)
                ExpectWhiteIn(dc, width, height, std::span(areas).first(i));
            const RECT& r = areas[i];
            // PatBlt takes a width and height, derived from the half-open RECT: {5, 4, 12, 9} is 7
            // x 5.
            PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, WHITENESS);
        }
        ExpectWhiteIn(dc, width, height, areas);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
}

// The frame case with readAfter 4 reads after the four edges and before the inside is filled.
INSTANTIATE_TEST_SUITE_P(
    Drawings, NewBitmaps,
    ::testing::Values(
        WhiteAreas{"nothing", {}}, WhiteAreas{"the whole", {{0, 0, 40, 30}}},
        WhiteAreas{"one area", {{5, 4, 12, 9}}},
        WhiteAreas{"slots right to left", {{30, 0, 40, 30}, {20, 0, 30, 30}, {10, 0, 20, 30}}},
        WhiteAreas{"rows top down", {{0, 0, 40, 1}, {0, 1, 40, 2}, {0, 2, 40, 3}}},
        WhiteAreas{"slots with a gap", {{30, 0, 40, 30}, {10, 0, 20, 30}}},
        WhiteAreas{"a corner, then one inside and one across",
                   {{0, 0, 10, 10}, {2, 2, 5, 5}, {5, 8, 30, 12}}},
        WhiteAreas{
            "a frame edge by edge, then its inside",
            {{0, 0, 40, 1}, {0, 1, 1, 29}, {0, 29, 40, 30}, {39, 1, 40, 29}, {1, 1, 39, 29}}},
        WhiteAreas{"a frame edge by edge, its inside left",
                   {{0, 0, 40, 1}, {0, 1, 1, 29}, {0, 29, 40, 30}, {39, 1, 40, 29}}},
        WhiteAreas{"more columns apart than a row keeps",
                   {{0, 0, 1, 30},
                    {30, 5, 31, 30},
                    {10, 0, 11, 20},
                    {20, 0, 21, 30},
                    {35, 0, 36, 30},
                    {5, 2, 6, 30}}},
        WhiteAreas{"a frame edge by edge, read, then its inside",
                   {{0, 0, 40, 1}, {0, 1, 1, 29}, {0, 29, 40, 30}, {39, 1, 40, 29}, {1, 1, 39, 29}},
                   4},
        WhiteAreas{"columns apart, then the gaps between them",
                   {{0, 0, 2, 30},
                    {10, 0, 12, 30},
                    {20, 0, 22, 30},
                    {2, 0, 10, 15},
                    {12, 0, 20, 30},
                    {4, 10, 30, 20}}}),
    orva::test::TestNameOf<WhiteAreas>);

} // namespace
