// The standard controls' shared drawing: WM_PAINT and WM_NCPAINT, parent
// colours, child frames, text, fonts and greyed text.
#include "user/controls/controls.h"

namespace orva::user::controls
{
namespace
{

// Draws a control's non-client frame; false when it has none to draw.
bool PaintChildFrame(HWND control)
{
    const auto style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongA(control, GWL_EXSTYLE));
    const bool border = (style & WS_BORDER) != 0;
    const bool staticEdge = (exStyle & WS_EX_STATICEDGE) != 0;
    const bool clientEdge = (exStyle & WS_EX_CLIENTEDGE) != 0;
    // With no WS_BORDER, static edge or client edge there is nothing to draw; false makes
    // PaintNonClient hand WM_NCPAINT to DefWindowProc.
    if (!border && !staticEdge && !clientEdge)
        return false;
    HDC hdc = GetWindowDC(control);
    // Without a DC nothing is drawn, yet true is returned, so DefWindowProc is not asked to paint
    // the frame either.
    if (hdc == nullptr)
        return true;
    RECT r;
    GetWindowRect(control, &r);
    // GetWindowRect gives screen coordinates, while the window DC starts at the window's top-left
    // corner; (100,50)-(180,74) becomes (0,0)-(80,24).
    OffsetRect(&r, -r.left, -r.top);
    if (border)
    {
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        // Each frame part is drawn inside the one before: the border takes one pixel here, and
        // BF_ADJUST shrinks r past each edge drawn.
        InflateRect(&r, -1, -1);
    }
    if (staticEdge)
        DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (clientEdge)
        DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    ReleaseDC(control, hdc);
    return true;
}

} // namespace

LRESULT PaintClient(HWND control, void (*paint)(HWND control, HDC hdc))
{
    PAINTSTRUCT ps;
    // EndPaint is called only after a BeginPaint that gave a DC.
    if (HDC hdc = BeginPaint(control, &ps))
    {
        paint(control, hdc);
        EndPaint(control, &ps);
    }
    return 0;
}

LRESULT PaintNonClient(HWND control, WPARAM wParam, LPARAM lParam)
{
    if (PaintChildFrame(control))
        return 0;
    return DefWindowProcA(control, WM_NCPAINT, wParam, lParam);
}

HBRUSH ControlBrush(HWND control, HDC hdc, UINT ctlColorMessage)
{
    HWND parent = GetParent(control);
    const auto wParam = reinterpret_cast<WPARAM>(hdc);
    const auto lParam = reinterpret_cast<LPARAM>(control);
    // A result of 0 means no brush, so DefWindowProc supplies the default colours and brush, asked
    // of the parent when there is one, else of the control itself.
    LRESULT brush = parent != nullptr ? SendMessageA(parent, ctlColorMessage, wParam, lParam) : 0;
    if (brush == 0)
        brush =
            DefWindowProcA(parent != nullptr ? parent : control, ctlColorMessage, wParam, lParam);
    return reinterpret_cast<HBRUSH>(brush);
}

std::string ControlText(HWND control)
{
    // One more byte than the length leaves room for the terminating null GetWindowTextA writes;
    // the string is then cut to the count it returns, so "OK" gives a 3-byte buffer and then size
    // 2.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A null font selects the stock system font; m_old keeps the DC's previous font for the destructor
// to put back.
SelectedFont::SelectedFont(HDC hdc, HFONT font)
    : m_hdc(hdc), m_old(SelectObject(hdc, font != nullptr ? font : GetStockObject(SYSTEM_FONT)))
{
}

SelectedFont::~SelectedFont()
{
    // A failed SelectObject leaves m_old null, and nothing is restored then.
    if (m_old != nullptr)
        SelectObject(m_hdc, m_old);
}

void DrawGreyedText(HDC hdc, const char* text, RECT rect, UINT format)
{
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
    RECT shifted = rect;
    // The highlight copy, one pixel right and down, goes first; the shadow text drawn over it
    // leaves only its lower-right edge showing.
    OffsetRect(&shifted, 1, 1);
    DrawTextA(hdc, text, -1, &shifted, format);
    SetTextColor(hdc, GetSysColor(COLOR_3DSHADOW));
    DrawTextA(hdc, text, -1, &rect, format);
    SetTextColor(hdc, oldColor);
    SetBkMode(hdc, oldMode);
}

} // namespace orva::user::controls
