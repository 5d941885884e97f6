// The "MS Sans Serif" stand-in: which strike a LOGFONT gets, the metrics and
// dialog base units it gives, and text drawn by TextOut and DrawText.
#include "gdi_leak_check.h"

#include "gdi/font_face.h"
#include "gdi/window_surface.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Fifty-two letters, upper case then lower case, which BaseUnits measures in one call.
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// A negative height asks for a character height and a positive one asks for a cell height. A width
// of 0 lets the mapper choose. The result is null when no font file is usable.
HFONT SansSerif(int height, int weight = FW_NORMAL)
{
    return CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
}

// A white colour surface with a display DC on it, and a font selected.
struct Canvas
{
    // The default of -11 is the character height of the smallest strike. WHITENESS gives Ink a
    // known paper colour.
    Canvas(int w, int h, int fontHeight = -11)
    {
        bitmap = CreateBitmap(w, h, 1, 32, nullptr);
        hdc = orva::gdi::CreateSurfaceDC(bitmap, POINT{0, 0}, {});
        PatBlt(hdc, 0, 0, w, h, WHITENESS);
        font = SansSerif(fontHeight);
        old = SelectObject(hdc, font);
    }
    ~Canvas()
    {
        SelectObject(hdc, old);
        DeleteObject(font);
        DeleteDC(hdc);
        DeleteObject(bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The smallest rectangle around every pixel that is not `paper`.
    RECT Ink(COLORREF paper = RGB(255, 255, 255)) const
    {
        auto view = orva::gdi::ReadBitmapPixels(bitmap);
        // The box starts inverted, with its left at the width and its right at 0. When no pixel is
        // inked, the right edge stays 0, and the mnemonic test relies on this.
        RECT box{view->width, view->height, 0, 0};
        for (int y = 0; y < view->height; ++y)
            for (int x = 0; x < view->width; ++x)
            {
                std::uint32_t p = view->pixels[static_cast<std::size_t>(y * view->width + x)];
                if (RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF) == paper)
                    continue;
                // Each inked pixel grows the box to include it. A single pixel at (3, 4) gives {3,
                // 4, 4, 5}.
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            }
        return box;
    }
    HBITMAP bitmap;
    HDC hdc;
    HFONT font;
    HGDIOBJ old;
};

TEST(Text, TheFontMapperPicksTheLargestStrikeThatDoesNotExceedTheRequest)
{
    orva::test::GdiLeakCheck leaks;
    struct Case
    {
        int lfHeight;
        LONG cell;
    };
    // Character heights of the strikes are 11, 13 and 16; cells 13, 16 and 20.
    const Case cases[] = {{-11, 13}, {-12, 13}, {-13, 16}, {-15, 16}, {-16, 20}, {-40, 20},
                          {-5, 13},  {13, 13},  {19, 16},  {20, 20},  {0, 13}};
    // -12 asks for 12, and the largest strike not above that is 11, with cell 13. -5 is below
    // every strike and still gets the smallest one. A positive 19 is a cell height, so it gets
    // cell 16. A height of 0 gets the smallest strike.
    for (const Case& c : cases)
    {
        Canvas canvas(1, 1, c.lfHeight);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(canvas.hdc, &tm));
        EXPECT_EQ(tm.tmHeight, c.cell) << "lfHeight " << c.lfHeight;
        // The cell height is the ascent plus the descent, with no extra leading.
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    }
}

// The dialog manager's base units: the average width of the 52 letters,
// rounded, and the height of the text.
SIZE BaseUnits(HDC dc)
{
    SIZE extent{};
    EXPECT_TRUE(GetTextExtentPoint32(dc, kAlphabet, 52, &extent));
    // extent.cx / 26 is twice the average width of the 52 letters, so adding 1 and halving rounds
    // half up. For example, 312 pixels gives 312 / 26 = 12, then (12 + 1) / 2 = 6.
    return SIZE{(extent.cx / 26 + 1) / 2, extent.cy};
}

TEST(Text, TheTemplatePointSizesGiveTheseDialogBaseUnits)
{
    orva::test::GdiLeakCheck leaks;
    HDC screen = CreateCompatibleDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    DeleteDC(screen);
    struct Case
    {
        int points;
        SIZE units;
    };
    for (Case c : {Case{8, {6, 13}}, Case{12, {9, 20}}})
    {
        // Points become pixels with rounding to the nearest. At 96 dpi, 8 points gives (768 + 36)
        // / 72 = 11 and 12 points gives (1152 + 36) / 72 = 16.
        Canvas canvas(1, 1, -((c.points * dpi + 36) / 72));
        SIZE units = BaseUnits(canvas.hdc);
        EXPECT_EQ(units.cx, c.units.cx) << c.points << " points";
        EXPECT_EQ(units.cy, c.units.cy) << c.points << " points";
    }
}

TEST(Text, TheTwelvePointCalculatorDialogIsWideEnoughForTheWordStrip)
{
    Canvas canvas(1, 1, -16);
    SIZE units = BaseUnits(canvas.hdc);
    // Template 102 is 301 x 142 dialog units; the strip ends at client x 649.
    EXPECT_GE(301 * units.cx / 4, 650);
    // Horizontal dialog units are quarters of the base width: 301 * 9 / 4 = 677. Vertical units
    // are eighths of the base height: 142 * 20 / 8 = 355.
    EXPECT_EQ(301 * units.cx / 4, 677);
    EXPECT_EQ(142 * units.cy / 8, 355);
}

TEST(Text, TextOutDrawsInsideTheCellThatGetTextExtentPoint32Measures)
{
    orva::test::GdiLeakCheck leaks;
    Canvas canvas(100, 40);
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32(canvas.hdc, "Exit", 4, &extent));
    EXPECT_GT(extent.cx, 10);
    // An opaque background fills exactly the cell.
    SetBkColor(canvas.hdc, RGB(0, 0, 255));
    // The background mode is still the default opaque mode, so the blue fills the whole measured
    // cell. The ink box then equals the cell exactly.
    ASSERT_TRUE(TextOut(canvas.hdc, 10, 5, "Exit", 4));
    RECT ink = canvas.Ink();
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.top, 5);
    EXPECT_EQ(ink.right, 10 + extent.cx);
    EXPECT_EQ(ink.bottom, 5 + extent.cy);
    EXPECT_EQ(GetPixel(canvas.hdc, 10, 5), RGB(0, 0, 255));
}

TEST(Text, TransparentTextLeavesTheBackgroundAndIsNotAntialiased)
{
    orva::test::GdiLeakCheck leaks;
    Canvas canvas(100, 40);
    SetBkMode(canvas.hdc, TRANSPARENT);
    SetTextColor(canvas.hdc, RGB(200, 0, 0));
    ASSERT_TRUE(TextOut(canvas.hdc, 10, 5, "Wg", 2));
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
        {
            COLORREF p = GetPixel(canvas.hdc, x, y);
            // Transparent text changes only glyph pixels, and any third colour would mean blended
            // edges.
            ASSERT_TRUE(p == RGB(255, 255, 255) || p == RGB(200, 0, 0)) << x << ", " << y;
            inked += p != RGB(255, 255, 255);
        }
    EXPECT_GT(inked, 20);
    RECT ink = canvas.Ink();
    TEXTMETRIC tm{};
    GetTextMetrics(canvas.hdc, &tm);
    EXPECT_GT(ink.bottom, 5 + tm.tmAscent); // the g descends below the baseline
    EXPECT_LE(ink.bottom, 5 + tm.tmHeight);
}

TEST(Text, DrawTextAlignsASingleLineInItsRectangle)
{
    orva::test::GdiLeakCheck leaks;
    const RECT area{10, 10, 110, 40};
    for (UINT format : {DT_LEFT, DT_CENTER, DT_RIGHT})
    {
        Canvas canvas(120, 50);
        SetBkMode(canvas.hdc, TRANSPARENT);
        RECT r = area;
        SIZE extent{};
        GetTextExtentPoint32(canvas.hdc, "Clear", 5, &extent);
        int height = DrawText(canvas.hdc, "Clear", -1, &r, format | DT_SINGLELINE | DT_VCENTER);
        RECT ink = canvas.Ink();
        // This is where the measured cell should start for each alignment, with centring halving
        // the spare width. An extent of 30 gives 10 + 70 / 2 = 45.
        const int cellLeft = format == DT_LEFT    ? 10
                             : format == DT_RIGHT ? 110 - extent.cx
                                                  : 10 + (100 - extent.cx) / 2;
        EXPECT_GE(ink.left, cellLeft) << format;
        EXPECT_LE(ink.right, cellLeft + extent.cx) << format;
        // The glyphs may start a pixel or two inside the cell.
        EXPECT_LE(ink.left - cellLeft, 2) << format;
        const int cellTop = 10 + (30 - extent.cy) / 2;
        EXPECT_GE(ink.top, cellTop);
        EXPECT_LE(ink.bottom, cellTop + extent.cy);
        // DT_VCENTER places the cell (30 - cy) / 2 below the rectangle's top. The returned height
        // runs from that top to the bottom of the text.
        EXPECT_EQ(height, cellTop - 10 + extent.cy);
    }
}

TEST(Text, DrawTextUnderlinesTheMnemonicAndMeasuresWithoutDrawing)
{
    orva::test::GdiLeakCheck leaks;
    Canvas canvas(120, 30);
    SIZE plain{};
    GetTextExtentPoint32(canvas.hdc, "Exit", 4, &plain);
    // With DT_CALCRECT, the empty rectangle at (5, 5) is grown to the text's size and nothing is
    // drawn.
    RECT calc{5, 5, 5, 5};
    EXPECT_EQ(DrawText(canvas.hdc, "E&xit", -1, &calc, DT_CALCRECT | DT_SINGLELINE), plain.cy);
    EXPECT_EQ(calc.right - calc.left, plain.cx); // the & takes no room
    EXPECT_EQ(calc.bottom - calc.top, plain.cy);
    EXPECT_EQ(canvas.Ink().right, 0); // nothing drawn

    RECT noPrefix{0, 0, 200, 20};
    // With DT_NOPREFIX, the & is measured as a character.
    DrawText(canvas.hdc, "E&xit", -1, &noPrefix, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(noPrefix.right, plain.cx);

    // The underline runs under the x, on the row below the baseline.
    SetBkMode(canvas.hdc, TRANSPARENT);
    TEXTMETRIC tm{};
    GetTextMetrics(canvas.hdc, &tm);
    SIZE e{};
    GetTextExtentPoint32(canvas.hdc, "E", 1, &e);
    RECT r{0, 0, 120, 30};
    DrawText(canvas.hdc, "E&xit", -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE);
    // The text is drawn from y = 0, so row tm.tmAscent is the first row below the glyphs' ascent.
    // The underline starts at e.cx, the left edge of the x.
    const int underlineRow = tm.tmAscent;
    EXPECT_EQ(GetPixel(canvas.hdc, e.cx, underlineRow), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.hdc, e.cx - 1, underlineRow), RGB(255, 255, 255));
    // "&&" is one literal ampersand.
    RECT amp{0, 0, 200, 20};
    SIZE one{};
    GetTextExtentPoint32(canvas.hdc, "a&b", 3, &one);
    DrawText(canvas.hdc, "a&&b", -1, &amp, DT_CALCRECT | DT_SINGLELINE);
    // "a&&b" measures the same as "a&b".
    EXPECT_EQ(amp.right, one.cx);
}

TEST(Text, DrawTextBreaksLinesBetweenWords)
{
    orva::test::GdiLeakCheck leaks;
    Canvas canvas(200, 100);
    SIZE word{};
    GetTextExtentPoint32(canvas.hdc, "Version", 7, &word);
    // The rectangle is barely wider than one word, so each word goes on its own line. The right
    // edge then shrinks to the widest line.
    RECT r{0, 0, word.cx + 4, 0};
    int height =
        DrawText(canvas.hdc, "Version Version Version", -1, &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(height, 3 * word.cy);
    EXPECT_EQ(r.right, word.cx);
    RECT two{0, 0, 100, 0};
    // CR LF starts a new line even without DT_WORDBREAK.
    EXPECT_EQ(DrawText(canvas.hdc, "a\r\nb", -1, &two, DT_CALCRECT), 2 * word.cy);
}

TEST(Text, BoldFontsAreOnePixelWiderPerCharacter)
{
    orva::test::GdiLeakCheck leaks;
    Canvas canvas(1, 1);
    SIZE normal{}, bold{};
    GetTextExtentPoint32(canvas.hdc, "Color", 5, &normal);
    HFONT heavy = SansSerif(-11, FW_BOLD);
    HGDIOBJ previous = SelectObject(canvas.hdc, heavy);
    GetTextExtentPoint32(canvas.hdc, "Color", 5, &bold);
    // Five characters make the bold run five pixels wider.
    EXPECT_EQ(bold.cx, normal.cx + 5);
    SelectObject(canvas.hdc, previous);
    DeleteObject(heavy);
}

TEST(Text, AMissingFontFileIsAClearFailureNotGarbage)
{
    orva::test::GdiLeakCheck leaks;
    ::testing::internal::CaptureStderr();
    // The missing path fails, and the message names the path and the package that supplies the
    // font.
    EXPECT_FALSE(orva::gdi::UseFontFile("/nonexistent/ms_sans_serif.ttf"));
    std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("/nonexistent/ms_sans_serif.ttf"), std::string::npos);
    EXPECT_NE(message.find("fonts-wine"), std::string::npos);
    // After the failure, CreateFont returns null and sets ERROR_FILE_NOT_FOUND. Text calls on a
    // new DC also fail rather than drawing.
    EXPECT_EQ(SansSerif(-11), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1));
    TEXTMETRIC tm{};
    EXPECT_FALSE(GetTextMetrics(dc, &tm));
    DeleteDC(dc);
    // The font file choice lasts beyond this test, so the configured file is put back before any
    // later test creates a font.
    ASSERT_TRUE(orva::gdi::UseFontFile(orva::gdi::ConfiguredFontFile().c_str()));
    HFONT font = SansSerif(-11);
    EXPECT_NE(font, nullptr);
    DeleteObject(font);
}

} // namespace
