// The classic 3-D look: push buttons released and pushed, check boxes, caption
// buttons, edges and the focus rectangle, pixel for pixel against golden PNGs
// (tools/accept_goldens takes new ones) and by the colours that define them.
#include "gdi_leak_check.h"
#include "golden_image.h"

#include "gdi/window_surface.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace
{

// These are the colours of the classic look; kFace is the COLOR_3DFACE grey the canvas starts
// with.
const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kFace = RGB(192, 192, 192),
               kShadow = RGB(128, 128, 128);

// Starts every pixel at COLOR_3DFACE, so untouched pixels read as kFace; the DC is freed before
// the bitmap it holds.
struct Canvas
{
    Canvas(int w, int h)
    {
        bitmap = CreateBitmap(w, h, 1, 32, nullptr);
        hdc = orva::gdi::CreateSurfaceDC(bitmap, POINT{0, 0}, {});
        const RECT all{0, 0, w, h};
        FillRect(hdc, &all, GetSysColorBrush(COLOR_3DFACE));
    }
    ~Canvas()
    {
        DeleteDC(hdc);
        DeleteObject(bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HBITMAP bitmap;
    HDC hdc;
};

std::string Golden(const char* name)
{
    return std::string("tests/win32/gdi/golden/") + name + ".png";
}

// The rectangle is 2..38, so its outer ring is columns and rows 2 and 37 and its inner ring 3 and
// 36.
TEST(FrameControls, AReleasedPushButtonIsRaised)
{
    orva::test::GdiLeakCheck leaks;
    Canvas c(40, 40);
    RECT r{2, 2, 38, 38};
    ASSERT_TRUE(DrawFrameControl(c.hdc, &r, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_EQ(GetPixel(c.hdc, 2, 2), kWhite);   // outer top-left
    EXPECT_EQ(GetPixel(c.hdc, 37, 37), kBlack); // outer bottom-right
    EXPECT_EQ(GetPixel(c.hdc, 37, 2), kBlack);  // the dark line owns the far corners
    EXPECT_EQ(GetPixel(c.hdc, 2, 37), kBlack);
    // Inside the black line, the bottom-right inner ring is shadow grey.
    EXPECT_EQ(GetPixel(c.hdc, 36, 36), kShadow); // inner bottom-right
    EXPECT_EQ(GetPixel(c.hdc, 20, 20), kFace);
    EXPECT_TRUE(
        orva::test::MatchesGolden(orva::test::CaptureBitmap(c.bitmap), Golden("push_released")));
}

// Sunken reverses the raised colours: black then shadow at the top left, white at the bottom
// right.
TEST(FrameControls, APushedPushButtonIsSunken)
{
    orva::test::GdiLeakCheck leaks;
    Canvas c(40, 40);
    RECT r{2, 2, 38, 38};
    ASSERT_TRUE(DrawFrameControl(c.hdc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED));
    EXPECT_EQ(GetPixel(c.hdc, 2, 2), kBlack);
    EXPECT_EQ(GetPixel(c.hdc, 3, 3), kShadow);
    EXPECT_EQ(GetPixel(c.hdc, 37, 37), kWhite);
    EXPECT_EQ(GetPixel(c.hdc, 20, 20), kFace);
    EXPECT_TRUE(
        orva::test::MatchesGolden(orva::test::CaptureBitmap(c.bitmap), Golden("push_pushed")));
}

// DFCS_ADJUSTRECT moves each side of r inwards by the two-pixel border, so 2..38 becomes 4..36.
TEST(FrameControls, AdjustRectGivesTheButtonsInterior)
{
    Canvas c(40, 40);
    RECT r{2, 2, 38, 38};
    ASSERT_TRUE(DrawFrameControl(c.hdc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT));
    EXPECT_EQ(r.left, 4);
    EXPECT_EQ(r.top, 4);
    EXPECT_EQ(r.right, 36);
    EXPECT_EQ(r.bottom, 36);
}

// Each state gets a fresh canvas, so the unchecked box leaves nothing under the checked one; (8,
// 10) lies on the check mark.
TEST(FrameControls, CheckBoxesUncheckedAndChecked)
{
    orva::test::GdiLeakCheck leaks;
    for (bool checked : {false, true})
    {
        Canvas c(17, 17);
        RECT r{2, 2, 15, 15};
        ASSERT_TRUE(DrawFrameControl(c.hdc, &r, DFC_BUTTON,
                                     DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0)));
        // The box's frame is shadow outside, black inside and white at the bottom right.
        EXPECT_EQ(GetPixel(c.hdc, 2, 2), kShadow);
        EXPECT_EQ(GetPixel(c.hdc, 3, 3), kBlack);
        EXPECT_EQ(GetPixel(c.hdc, 14, 14), kWhite);
        EXPECT_EQ(GetPixel(c.hdc, 4, 4), kWhite); // the white well
        EXPECT_EQ(GetPixel(c.hdc, 8, 10), checked ? kBlack : kWhite) << checked;
        EXPECT_TRUE(
            orva::test::MatchesGolden(orva::test::CaptureBitmap(c.bitmap),
                                      Golden(checked ? "check_checked" : "check_unchecked")));
    }
}

// The buttons are 16 x 14 at x = 2, 20, 38 and 56, two pixels apart and all inside the 80-pixel
// canvas.
TEST(FrameControls, CaptionButtons)
{
    orva::test::GdiLeakCheck leaks;
    Canvas c(80, 18);
    const UINT kinds[] = {DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE};
    int x = 2;
    for (UINT kind : kinds)
    {
        RECT r{x, 2, x + 16, 16};
        ASSERT_TRUE(DrawFrameControl(c.hdc, &r, DFC_CAPTION, kind));
        x += 18;
    }
    EXPECT_TRUE(
        orva::test::MatchesGolden(orva::test::CaptureBitmap(c.bitmap), Golden("caption_buttons")));
}

// Under BF_ADJUST, two-line edges take two pixels from each side of r and the single
// BDR_SUNKENOUTER line takes one; only left and bottom are checked.
TEST(FrameControls, EdgesAndTheirAdjustedRectangles)
{
    orva::test::GdiLeakCheck leaks;
    struct Case
    {
        UINT edge;
        UINT flags;
        COLORREF outerTopLeft, innerTopLeft, outerBottomRight;
        LONG inset;
    };
    // Each row gives the edge, the flags, the expected pixels at (0, 0), (1, 1) and (19, 19), and
    // the inset.
    const Case cases[] = {
        {EDGE_SUNKEN, BF_RECT | BF_ADJUST, kShadow, kBlack, kWhite, 2},
        {EDGE_RAISED, BF_RECT | BF_ADJUST, kFace, kWhite, kBlack, 2},
        {EDGE_ETCHED, BF_RECT | BF_ADJUST, kShadow, kWhite, kWhite, 2},
        {BDR_SUNKENOUTER, BF_RECT | BF_ADJUST, kShadow, kFace, kWhite, 1},
    };
    for (const Case& k : cases)
    {
        Canvas c(20, 20);
        RECT r{0, 0, 20, 20};
        ASSERT_TRUE(DrawEdge(c.hdc, &r, k.edge, k.flags));
        EXPECT_EQ(GetPixel(c.hdc, 0, 0), k.outerTopLeft) << k.edge;
        EXPECT_EQ(GetPixel(c.hdc, 1, 1), k.innerTopLeft) << k.edge;
        EXPECT_EQ(GetPixel(c.hdc, 19, 19), k.outerBottomRight) << k.edge;
        EXPECT_EQ(r.left, k.inset);
        EXPECT_EQ(r.bottom, 20 - k.inset);
    }
}

// Drawing inverts alternate border pixels from the corner on, so 255 - 192 gives 63. Drawing again
// inverts them back, and every pixel is the face once more.
TEST(FrameControls, AFocusRectangleIsDottedAndASecondOneErasesIt)
{
    orva::test::GdiLeakCheck leaks;
    Canvas c(12, 12);
    RECT r{1, 1, 11, 11};
    ASSERT_TRUE(DrawFocusRect(c.hdc, &r));
    EXPECT_EQ(GetPixel(c.hdc, 1, 1), RGB(63, 63, 63)); // face inverted
    EXPECT_EQ(GetPixel(c.hdc, 2, 1), kFace);
    EXPECT_EQ(GetPixel(c.hdc, 3, 1), RGB(63, 63, 63));
    EXPECT_EQ(GetPixel(c.hdc, 1, 3), RGB(63, 63, 63));
    EXPECT_EQ(GetPixel(c.hdc, 5, 5), kFace);
    ASSERT_TRUE(DrawFocusRect(c.hdc, &r));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(GetPixel(c.hdc, x, y), kFace) << x << ", " << y;
}

} // namespace
