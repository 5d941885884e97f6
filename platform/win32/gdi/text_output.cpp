// Fonts and single-line text: CreateFont, metrics, extents, TextOut, ExtTextOut.
#include "text_output.h"

#include "blit.h"
#include "pixel_format.h"
#include "window_surface.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace orva::gdi
{

// Realizes the font from its LOGFONT again on every call; a DC whose font handle names no font
// gives nullopt, which callers report as ERROR_FILE_NOT_FOUND.
std::optional<RealizedFont> SelectedFont(DeviceContext& dc)
{
    Font* font = FindFont(dc.state.font);
    if (font == nullptr)
        return std::nullopt;
    return Realize(font->logfont);
}

namespace
{

// Each character's advance, ExtTextOut's own where it gives them.
std::vector<int> RunAdvances(std::string_view text, const RealizedFont& font,
                             const RunOptions& options)
{
    // When options.advances is set it must hold at least one entry per character, since it is read
    // for every index.
    std::vector<int> advances(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        advances[i] = options.advances != nullptr
                          ? options.advances[i]
                          : font.advance(static_cast<unsigned char>(text[i]));
    return advances;
}

// Where a run may draw: the DC's clip, cut to the run's own rectangle if any.
std::vector<RECT> RunClips(DeviceContext& dc, const RunOptions& options)
{
    // One rectangle per DC clip rectangle that still holds pixels after the cut; when nothing is
    // visible the list is empty and nothing is drawn.
    std::vector<RECT> clips;
    for (const RECT& r : ClipRects(dc))
    {
        RECT c = options.clip != nullptr ? Intersect(r, *options.clip) : r;
        if (!Empty(c))
            clips.push_back(c);
    }
    return clips;
}

// The text colour, set pixel by pixel inside the run's clip.
struct Ink
{
    Bitmap& target;
    const std::vector<RECT>& clips;
    std::uint32_t pixel;

    // Whether one clip rectangle holds all of `box`, so that no pixel in it
    // needs a test of its own.
    bool Covers(const RECT& box) const
    {
        // Only a single rectangle holding the whole box counts: a glyph split over two adjacent
        // clip rectangles still goes pixel by pixel.
        return std::any_of(clips.begin(), clips.end(),
                           [&box](const RECT& c) { return Contains(c, box); });
    }
    // Writes with no clip test, so it is used only after Covers has passed for the whole glyph.
    void Set(int x, int y) const { *target.pixels.Row(x, y) = pixel; }
    void Plot(int x, int y) const
    {
        const POINT p{x, y};
        for (const RECT& c : clips)
            if (Contains(c, p))
            {
                Set(x, y);
                return;
            }
    }
    // Half-open, from x0 up to but not including x1, each pixel clipped.
    void Line(int x0, int x1, int y) const
    {
        for (int x = x0; x < x1; ++x)
            Plot(x, y);
    }
};

// Synthetic italic leans one pixel per four rows above the baseline.
int Lean(const Glyph& g, int row, const RealizedFont& font)
{
    // Row 0 is g.top rows above the baseline, so row r leans (g.top - r) / 4: with top 12, row 0
    // leans 3 and row 11 none; since division truncates toward zero, rows below the baseline lean
    // left only from 4 rows down.
    return font.italic ? (g.top - row) / 4 : 0;
}

// The pixels a glyph may ink: its bitmap, leaned, one column wider when bold.
RECT InkBox(const Glyph& g, int penX, int baseline, const RealizedFont& font)
{
    // Lean changes steadily with the row, so its extremes are at the first and last rows, and min
    // and max cover descenders that lean left. Example: left 3, width 8, leans 3 and -1, bold
    // gives columns penX + 2 up to penX + 15.
    const int leanTop = Lean(g, 0, font), leanBottom = Lean(g, g.rows - 1, font);
    const int left = penX + g.left;
    return RECT{left + std::min(leanTop, leanBottom), baseline - g.top,
                left + g.width + std::max(leanTop, leanBottom) + (font.bold ? 1 : 0),
                baseline - g.top + g.rows};
}

template <class Plot>
void InkGlyph(const Glyph& g, int penX, int baseline, const RealizedFont& font, Plot plot)
{
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
        {
            // Glyph bits are one byte per pixel, row after row of g.width; any non-zero byte is
            // ink.
            if (g.bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) +
                       static_cast<std::size_t>(x)] == 0)
                continue;
            const int px = penX + g.left + x + Lean(g, y, font);
            const int py = baseline - g.top + y;
            plot(px, py);
            // Synthetic bold repeats each pixel one column to the right, which is the extra column
            // InkBox allows for.
            if (font.bold)
                plot(px + 1, py);
        }
}

void DrawGlyph(const Ink& ink, const Glyph& g, int penX, int baseline, const RealizedFont& font)
{
    // The box test costs one pass over the clips per glyph instead of one per pixel.
    if (ink.Covers(InkBox(g, penX, baseline, font)))
        InkGlyph(g, penX, baseline, font, [&ink](int x, int y) { ink.Set(x, y); });
    else
        InkGlyph(g, penX, baseline, font, [&ink](int x, int y) { ink.Plot(x, y); });
}

} // namespace

int DrawRun(DeviceContext& dc, POINT topLeft, std::string_view text, const RealizedFont& font,
            const RunOptions& options)
{
    const Strike& strike = *font.strike;
    const std::vector<int> advances = RunAdvances(text, font, options);
    int width = 0;
    for (int advance : advances)
        width += advance;
    Bitmap* target = TargetOf(dc);
    // With no bitmap to draw on, nothing is drawn but the width is still returned.
    if (target == nullptr)
        return width;
    const std::vector<RECT> clips = RunClips(dc, options);
    const RECT cell{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + strike.height};
    // The background covers the whole cell, strike height by total advance, cut to each clip
    // before filling.
    if (options.opaque)
        for (const RECT& c : clips)
            FillDeviceRect(dc, Intersect(cell, c), dc.state.bkColor);
    for (const RECT& c : clips)
        target->pixels.ReadyToRead(c);
    // The text colour is converted once for the target's mono or colour format, not per pixel.
    const Ink ink{*target, clips, PixelFor(dc.state.textColor, target->mono)};
    const int baseline = topLeft.y + strike.ascent;
    int penX = topLeft.x;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        DrawGlyph(ink, strike.Inked(static_cast<unsigned char>(text[i])), penX, baseline, font);
        // underlineIndex marks one character, whose own advance is underlined on the baseline row;
        // an index outside the text matches none.
        if (static_cast<int>(i) == options.underlineIndex)
            ink.Line(penX, penX + advances[i], baseline);
        penX += advances[i];
    }
    if (font.underline)
        ink.Line(topLeft.x, topLeft.x + width, baseline);
    // The strike-out sits a third of the ascent less internal leading above the baseline: ascent
    // 13 and leading 3 put it 10 / 3 = 3 rows up.
    if (font.strikeOut)
        ink.Line(topLeft.x, topLeft.x + width,
                 baseline - (strike.ascent - strike.internalLeading) / 3);
    return width;
}

BOOL UseFontFile(const char* path)
{
    // A null path fails without calling LoadFontFile.
    return path != nullptr && LoadFontFile(path) ? TRUE : FALSE;
}

} // namespace orva::gdi

using namespace orva::gdi;

namespace
{

std::string_view Text(LPCSTR s, int c)
{
    // Takes exactly c bytes with no search for a terminator; a null string or a count of zero or
    // less gives an empty view.
    if (s == nullptr || c <= 0)
        return {};
    return std::string_view(s, static_cast<std::size_t>(c));
}

// Where TextOut's reference point puts the cell's top-left corner.
POINT Aligned(DeviceContext& dc, int x, int y, int width, const Strike& strike)
{
    UINT align = dc.state.textAlign;
    // TA_CENTER shares its bit with TA_RIGHT, and TA_BASELINE with TA_BOTTOM, so the full masks
    // are tested first. Example: centred text 50 wide at x 100 starts at 75.
    if ((align & TA_CENTER) == TA_CENTER)
        x -= width / 2;
    else if (align & TA_RIGHT)
        x -= width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        y -= strike.ascent;
    else if (align & TA_BOTTOM)
        y -= strike.height;
    POINT o = DeviceOffset(dc);
    return POINT{x + o.x, y + o.y};
}

} // namespace

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf)
{
    if (lplf == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Fails before creating anything when no font strikes are loaded.
    if (FontStrikes() == nullptr)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    LOGFONTA lf = *lplf;
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    HFONT h = static_cast<HFONT>(AddObject(std::make_unique<Font>(lf)));
    if (h == nullptr)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return h;
}

HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                         DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                         DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                         DWORD iPitchAndFamily, LPCSTR pszFaceName)
{
    LOGFONTA lf{};
    lf.lfHeight = cHeight;
    lf.lfWidth = cWidth;
    lf.lfEscapement = cEscapement;
    lf.lfOrientation = cOrientation;
    lf.lfWeight = cWeight;
    lf.lfItalic = static_cast<BYTE>(bItalic != 0);
    lf.lfUnderline = static_cast<BYTE>(bUnderline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut != 0);
    lf.lfCharSet = static_cast<BYTE>(iCharSet);
    lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
    lf.lfQuality = static_cast<BYTE>(iQuality);
    lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
    // lf starts zeroed and strncpy writes at most LF_FACESIZE - 1 bytes, so the name stays
    // terminated even when truncated.
    if (pszFaceName != nullptr)
        std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr || lptm == nullptr)
        return FALSE;
    auto font = SelectedFont(*dc);
    if (!font)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    const Strike& s = *font->strike;
    TEXTMETRICA tm{};
    tm.tmHeight = s.height;
    tm.tmAscent = s.ascent;
    tm.tmDescent = s.descent;
    tm.tmInternalLeading = s.internalLeading;
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = s.aveCharWidth + (font->bold ? 1 : 0);
    tm.tmMaxCharWidth = s.maxCharWidth + (font->bold ? 1 : 0);
    tm.tmWeight = font->bold ? FW_BOLD : FW_NORMAL;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x80;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font->italic ? 1 : 0;
    tm.tmUnderlined = font->underline ? 1 : 0;
    tm.tmStruckOut = font->strikeOut ? 1 : 0;
    tm.tmPitchAndFamily = FF_SWISS | TMPF_FIXED_PITCH; // the bit means variable pitch
    tm.tmCharSet = ANSI_CHARSET;
    *lptm = tm;
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl)
{
    DeviceContext* dc = CheckedDC(hdc);
    // A zero count with a null string is accepted and measures as an empty string.
    if (dc == nullptr || psizl == nullptr || c < 0 || (c > 0 && lpString == nullptr))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto font = SelectedFont(*dc);
    if (!font)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    psizl->cx = font->extent(Text(lpString, c));
    psizl->cy = font->strike->height;
    return TRUE;
}

int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName)
{
    if (CheckedDC(hdc) == nullptr)
        return 0;
    // With no buffer the call returns the length plus the terminator; otherwise the name is cut to
    // c - 1 characters, so c of 4 copies three and returns 4.
    const int length = static_cast<int>(std::strlen(kFaceName));
    if (lpName == nullptr)
        return length + 1;
    if (c <= 0)
        return 0;
    int n = std::min(length, c - 1);
    std::memcpy(lpName, kFaceName, static_cast<std::size_t>(n));
    lpName[n] = '\0';
    return n + 1;
}

BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString,
                        UINT c, const INT* lpDx)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr || (c > 0 && lpString == nullptr))
        return FALSE;
    RECT box{};
    if (lprect != nullptr)
        box = ToDevice(*dc, *lprect);
    // The opaque fill happens before the zero-count return, so an empty string with ETO_OPAQUE
    // still paints the rectangle.
    if ((options & ETO_OPAQUE) && lprect != nullptr)
        FillDeviceRect(*dc, box, dc->state.bkColor);
    if (c == 0)
        return TRUE;
    auto font = SelectedFont(*dc);
    if (!font)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    const std::string_view text = Text(lpString, static_cast<int>(c));
    int width = 0;
    // The width is summed here from the same advances DrawRun uses, because alignment and the
    // current position need it before drawing.
    for (std::size_t i = 0; i < text.size(); ++i)
        width += lpDx != nullptr ? lpDx[i] : font->advance(static_cast<unsigned char>(text[i]));
    // With TA_UPDATECP the x and y arguments are ignored; the current position moves right by the
    // width and keeps its y.
    if (dc->state.textAlign & TA_UPDATECP)
    {
        x = dc->state.currentPos.x;
        y = dc->state.currentPos.y;
        dc->state.currentPos.x += width;
    }
    RunOptions run;
    // The cell background follows the DC's background mode, separately from ETO_OPAQUE's rectangle
    // fill.
    run.opaque = dc->state.bkMode == OPAQUE;
    run.clip = (options & ETO_CLIPPED) && lprect != nullptr ? &box : nullptr;
    run.advances = lpDx;
    DrawRun(*dc, Aligned(*dc, x, y, width, *font->strike), text, *font, run);
    return TRUE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c)
{
    // A negative count is rejected here because the cast to UINT below would turn it into a huge
    // length.
    if (c < 0)
        return FALSE;
    return ExtTextOutA(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}
