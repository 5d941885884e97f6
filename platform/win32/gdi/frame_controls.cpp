// The classic (Windows 95 / NT 4) 3-D look: DrawEdge, the push button, check
// box and caption buttons of DrawFrameControl, and the dotted focus rectangle.
#include "blit.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace orva::gdi;

namespace
{

// The system colour is looked up on every fill; the rectangle is already in device coordinates.
void Fill(DeviceContext& dc, RECT r, int sysColor)
{
    FillDeviceRect(dc, r, GetSysColor(sysColor));
}

// One ring of an edge: the top and left lines in one colour, the bottom and
// right in another; the bottom-right lines own the two far corners.
void Ring(DeviceContext& dc, RECT& r, UINT sides, int topLeft, int bottomRight)
{
    // An empty rectangle draws nothing and is left unshrunk.
    if (Empty(r))
        return;
    // The top and left lines stop one pixel short where the bottom or right line is drawn, so
    // those lines own the far corners and no pixel is painted twice.
    if (sides & BF_TOP)
        Fill(dc, RECT{r.left, r.top, r.right - ((sides & BF_RIGHT) ? 1 : 0), r.top + 1}, topLeft);
    if (sides & BF_LEFT)
        Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - ((sides & BF_BOTTOM) ? 1 : 0)},
             topLeft);
    if (sides & BF_BOTTOM)
        Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    if (sides & BF_RIGHT)
        Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    // Only the drawn sides shrink, so the next ring nests inside this one. For {0,0,4,4} with all
    // sides, the result is {1,1,3,3}.
    if (sides & BF_LEFT)
        ++r.left;
    if (sides & BF_TOP)
        ++r.top;
    if (sides & BF_RIGHT)
        --r.right;
    if (sides & BF_BOTTOM)
        --r.bottom;
}

struct RingColors
{
    int topLeft;
    int bottomRight;
};

// BF_MONO takes precedence over BF_FLAT, and both take precedence over the raised or sunken
// choice; Inner follows the same order.
RingColors Outer(UINT edge, UINT flags)
{
    if (flags & BF_MONO)
        return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
    if (flags & BF_FLAT)
        return {COLOR_3DSHADOW, COLOR_3DSHADOW};
    // A raised ring is light at the top left and dark at the bottom right, and a sunken one is the
    // reverse; BF_SOFT swaps which of the two lighter or darker shades is used.
    if (edge & BDR_RAISEDOUTER)
        return {(flags & BF_SOFT) ? COLOR_3DHILIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    return {(flags & BF_SOFT) ? COLOR_3DDKSHADOW : COLOR_3DSHADOW, COLOR_3DHILIGHT};
}

RingColors Inner(UINT edge, UINT flags)
{
    if (flags & BF_MONO)
        return {COLOR_WINDOW, COLOR_WINDOW};
    if (flags & BF_FLAT)
        return {COLOR_3DFACE, COLOR_3DFACE};
    if (edge & BDR_RAISEDINNER)
        return {(flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_3DHILIGHT, COLOR_3DSHADOW};
    return {(flags & BF_SOFT) ? COLOR_3DSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

// Draws in device coordinates; returns the interior left inside the edge.
RECT Edge(DeviceContext& dc, RECT r, UINT edge, UINT flags)
{
    // Only the sides requested in flags are drawn and shrunk, so a partial edge leaves the other
    // sides of the interior at the outer bounds.
    const UINT sides = flags & BF_RECT;
    if (edge & BDR_OUTER)
    {
        RingColors c = Outer(edge, flags);
        Ring(dc, r, sides, c.topLeft, c.bottomRight);
    }
    if (edge & BDR_INNER)
    {
        RingColors c = Inner(edge, flags);
        Ring(dc, r, sides, c.topLeft, c.bottomRight);
    }
    // Two rings can consume a rectangle two pixels wide, so the middle is filled only if something
    // remains.
    if ((flags & BF_MIDDLE) && !Empty(r))
        Fill(dc, r, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
    return r;
}

RECT FromDevice(const DeviceContext& dc, const RECT& r)
{
    POINT o = DeviceOffset(dc);
    // Undoes the device offset so that interiors reported back through BF_ADJUST or
    // DFCS_ADJUSTRECT are in the caller's coordinates.
    return RECT{r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y};
}

// Small monochrome pictures, one string per row, '#' for ink.
template <std::size_t Rows> struct Picture
{
    // Every row should be as long as the first, since DrawCentred measures the width from row 0
    // alone.
    std::array<const char*, Rows> rows;
};

constexpr Picture<7> kCheckMark{
    {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."}};
constexpr Picture<7> kCloseCross{
    {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"}};
constexpr Picture<9> kMinimize{
    {"......", "......", "......", "......", "......", "......", "......", "######", "######"}};
constexpr Picture<9> kMaximize{{"#########", "#########", "#.......#", "#.......#", "#.......#",
                                "#.......#", "#.......#", "#.......#", "#########"}};
constexpr Picture<9> kRestore{{"...######", "...######", "...#....#", "######..#", "######..#",
                               "#....####", "#....#...", "#....#...", "######..."}};
constexpr Picture<9> kHelp{{"..####..", ".##..##.", ".....##.", "....##..", "...##...", "...##...",
                            "........", "...##...", "...##..."}};

// Each run of ink in a row is filled as one rectangle.
template <std::size_t Rows>
void Draw(DeviceContext& dc, const Picture<Rows>& p, int x, int y, int sysColor)
{
    for (std::size_t row = 0; row < Rows; ++row)
    {
        const char* line = p.rows[row];
        const int top = y + static_cast<int>(row);
        // Each run of '#' becomes one rectangle, and a '.' advances one column; the row's
        // terminating zero stops both loops. For "#...###", the runs are columns 0 to 1 and 4 to
        // 7.
        for (int col = 0; line[col] != '\0';)
        {
            int end = col;
            while (line[end] == '#')
                ++end;
            if (end > col)
                Fill(dc, RECT{x + col, top, x + end, top + 1}, sysColor);
            col = end > col ? end : col + 1;
        }
    }
}

template <std::size_t Rows>
void DrawCentred(DeviceContext& dc, const Picture<Rows>& p, RECT r, int shift, bool inactive)
{
    // Width of the first row, in characters.
    int w = 0;
    while (p.rows[0][w] != '\0')
        ++w;
    // Integer division puts any odd leftover pixel on the right and bottom; a shift of 1 moves a
    // pushed button's picture one pixel down and right. A 12-wide interior and an 8-wide picture
    // give x = left + 2.
    int x = r.left + (r.right - r.left - w) / 2 + shift;
    int y = r.top + (r.bottom - r.top - static_cast<int>(Rows)) / 2 + shift;
    if (inactive) // greyed: an embossed picture, white under grey
    {
        Draw(dc, p, x + 1, y + 1, COLOR_3DHILIGHT);
        Draw(dc, p, x, y, COLOR_GRAYTEXT);
        return;
    }
    Draw(dc, p, x, y, COLOR_BTNTEXT);
}

RECT PushFrame(DeviceContext& dc, RECT r, UINT state)
{
    // BF_SOFT with BF_MIDDLE gives the button face; monochrome wins over flat when both state bits
    // are given.
    UINT flags = BF_RECT | BF_MIDDLE | BF_SOFT;
    if (state & DFCS_MONO)
        flags |= BF_MONO;
    else if (state & DFCS_FLAT)
        flags |= BF_FLAT;
    // Pushed or checked buttons sink; all others are raised.
    const bool down = state & (DFCS_PUSHED | DFCS_CHECKED);
    return Edge(dc, r, down ? EDGE_SUNKEN : EDGE_RAISED, flags);
}

BOOL CheckBox(DeviceContext& dc, RECT r, UINT state)
{
    // A square as large as the rectangle allows, centred in it.
    int side = std::min(r.right - r.left, r.bottom - r.top);
    // A 20 by 14 rectangle gives a side of 14, placed 3 pixels in from the left.
    RECT box{r.left + (r.right - r.left - side) / 2, r.top + (r.bottom - r.top - side) / 2, 0, 0};
    box.right = box.left + side;
    box.bottom = box.top + side;
    UINT flags = BF_RECT;
    if (state & DFCS_MONO)
        flags |= BF_MONO;
    else if (state & DFCS_FLAT)
        flags |= BF_FLAT;
    RECT inside = Edge(dc, box, EDGE_SUNKEN, flags);
    // A pushed or inactive box shows the face colour instead of the window colour behind the mark.
    const bool grey = state & (DFCS_PUSHED | DFCS_INACTIVE);
    Fill(dc, inside, grey ? COLOR_3DFACE : COLOR_WINDOW);
    if (state & DFCS_CHECKED)
        DrawCentred(dc, kCheckMark, inside, 0, false);
    return TRUE;
}

BOOL CaptionButton(DeviceContext& dc, RECT r, UINT state)
{
    // The frame is drawn before the picture type is checked, so an unknown caption type still gets
    // a frame but returns FALSE.
    RECT inside = PushFrame(dc, r, state);
    const int shift = (state & DFCS_PUSHED) ? 1 : 0;
    const bool inactive = state & DFCS_INACTIVE;
    // The low byte selects the picture; the higher bits are state flags such as pushed or
    // inactive.
    switch (state & 0xFF)
    {
    case DFCS_CAPTIONCLOSE:
        DrawCentred(dc, kCloseCross, inside, shift, inactive);
        return TRUE;
    case DFCS_CAPTIONMIN:
        DrawCentred(dc, kMinimize, inside, shift, inactive);
        return TRUE;
    case DFCS_CAPTIONMAX:
        DrawCentred(dc, kMaximize, inside, shift, inactive);
        return TRUE;
    case DFCS_CAPTIONRESTORE:
        DrawCentred(dc, kRestore, inside, shift, inactive);
        return TRUE;
    case DFCS_CAPTIONHELP:
        DrawCentred(dc, kHelp, inside, shift, inactive);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

BOOL WINAPI DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr || qrc == nullptr)
        return FALSE;
    // A diagonal request returns FALSE without drawing and without setting the last error.
    if (grfFlags & BF_DIAGONAL)
        return FALSE; // diagonal edges are not part of this stand-in
    RECT inside = Edge(*dc, ToDevice(*dc, *qrc), edge, grfFlags);
    // BF_ADJUST writes back the interior left inside the drawn rings.
    if (grfFlags & BF_ADJUST)
        *qrc = FromDevice(*dc, inside);
    return TRUE;
}

BOOL WINAPI DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr || lprc == nullptr)
        return FALSE;
    const RECT r = ToDevice(*dc, *lprc);
    // The push button is tested by bit and first, so a state that also carries the check value in
    // its low byte still draws as a push button.
    if (uType == DFC_BUTTON && (uState & DFCS_BUTTONPUSH))
    {
        RECT inside = PushFrame(*dc, r, uState);
        if (uState & DFCS_ADJUSTRECT)
            *lprc = FromDevice(*dc, inside);
        return TRUE;
    }
    if (uType == DFC_BUTTON && (uState & 0xFF) == DFCS_BUTTONCHECK)
        return CheckBox(*dc, r, uState);
    if (uType == DFC_CAPTION)
        return CaptionButton(*dc, r, uState);
    // Only an unmatched type sets the last error; a null context or rectangle returns FALSE
    // without it.
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc)
{
    DeviceContext* dc = CheckedDC(hDC);
    if (dc == nullptr || lprc == nullptr)
        return FALSE;
    const RECT r = ToDevice(*dc, *lprc);
    if (Empty(r))
        return TRUE;
    // Every other pixel of the outline, inverted, so that a second call erases it.
    std::vector<POINT> dots;
    dots.reserve(static_cast<std::size_t>((r.right - r.left) + (r.bottom - r.top)));
    // Parity is counted from the top-left corner, so the same rectangle always selects the same
    // pixels; collecting them first lets a single call invert them all.
    auto dot = [&](int x, int y)
    {
        if (((x - r.left) + (y - r.top)) % 2 == 0)
            dots.push_back(POINT{x, y});
    };
    for (int x = r.left; x < r.right; ++x)
    {
        dot(x, r.top);
        // These guards keep a rectangle one row or one column thick from listing the same pixel
        // twice, which would invert it back. A 4x3 box yields (0,0), (2,0), (0,2), (2,2) and
        // (3,1).
        if (r.bottom - 1 > r.top)
            dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
    {
        dot(r.left, y);
        if (r.right - 1 > r.left)
            dot(r.right - 1, y);
    }
    InvertDevicePixels(*dc, dots);
    return TRUE;
}
