// How buttons look in the classic style: a raised 3-D frame (sunken while
// pressed, a black border when it is the default button), centred text and
// the dotted focus rectangle; the check box's box left of its text; group
// boxes; owner-drawn buttons asking their parent with WM_DRAWITEM.
#include "user/controls/controls.h"

#include <optional>
#include <string>

namespace orva::user::controls
{
namespace
{

constexpr int kCheckSize = 13; // the classic check box square
constexpr int kCheckGap = 4;   // between the square and the text

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

UINT TextFormat(DWORD style, UINT horizontalDefault, UINT verticalDefault)
{
    UINT format = (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
    switch (style & BS_CENTER)
    {
    case BS_LEFT:
        format |= DT_LEFT;
        break;
    case BS_RIGHT:
        format |= DT_RIGHT;
        break;
    case BS_CENTER:
        format |= DT_CENTER;
        break;
    default:
        format |= horizontalDefault;
        break;
    }
    switch (style & BS_VCENTER)
    {
    case BS_TOP:
        format |= DT_TOP;
        break;
    case BS_BOTTOM:
        format |= DT_BOTTOM;
        break;
    case BS_VCENTER:
        format |= DT_VCENTER;
        break;
    default:
        format |= verticalDefault;
        break;
    }
    return format;
}

// A caption on a transparent background: greyed when disabled, else in the
// DC's text colour or in `color` when one is given.
void DrawCaption(HDC hdc, const std::string& caption, RECT rect, UINT format, bool disabled,
                 std::optional<COLORREF> color = std::nullopt)
{
    if (disabled)
    {
        DrawGreyedText(hdc, caption.c_str(), rect, format);
        return;
    }
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColor = color ? SetTextColor(hdc, *color) : CLR_INVALID;
    DrawTextA(hdc, caption.c_str(), -1, &rect, format);
    if (color)
        SetTextColor(hdc, oldColor);
    SetBkMode(hdc, oldMode);
}

// The push button's frame: the default button's black border, then the
// raised face, sunken while pressed. Gives the rectangle inside the border.
RECT DrawPushFrame(HDC hdc, RECT r, bool isDefault, bool pushed, bool disabled)
{
    if (isDefault)
    {
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    if (isDefault && pushed)
    {
        // The pressed default button: a flat shadow line inside the border.
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_3DSHADOW));
        RECT face = r;
        InflateRect(&face, -1, -1);
        FillRect(hdc, &face, GetSysColorBrush(COLOR_3DFACE));
    }
    else
        DrawFrameControl(hdc, &r, DFC_BUTTON,
                         DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0u) |
                             (disabled ? DFCS_INACTIVE : 0u));
    return r;
}

void PaintPush(HWND hwnd, HDC hdc, const ButtonState& s)
{
    const DWORD style = StyleOf(hwnd);
    // Push buttons ask, but draw in the system colours whatever the answer.
    ControlBrush(hwnd, hdc, WM_CTLCOLORBTN);
    RECT client;
    GetClientRect(hwnd, &client);
    const bool isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    const bool pushed = (s.state & BST_PUSHED) != 0;
    const bool disabled = (style & WS_DISABLED) != 0;
    RECT text = DrawPushFrame(hdc, client, isDefault, pushed, disabled);

    SelectedFont font(hdc, s.font);
    InflateRect(&text, -2, -2);
    if (pushed)
        OffsetRect(&text, 1, 1);
    DrawCaption(hdc, ControlText(hwnd), text, TextFormat(style, DT_CENTER, DT_VCENTER), disabled,
                GetSysColor(COLOR_BTNTEXT));
    if ((s.state & BST_FOCUS) != 0)
    {
        RECT focus = client;
        InflateRect(&focus, isDefault ? -4 : -3, isDefault ? -4 : -3);
        DrawFocusRect(hdc, &focus);
    }
}

// The check box's square (or a radio button's circle), at the left or with
// BS_LEFTTEXT at the right, centred from top to bottom.
void DrawCheckBox(HDC hdc, const RECT& client, UINT type, const ButtonState& s, bool leftText,
                  bool disabled)
{
    RECT box{0, 0, kCheckSize, kCheckSize};
    OffsetRect(&box, leftText ? client.right - kCheckSize : 0, (client.bottom - kCheckSize) / 2);
    const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    UINT frame = (radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) |
                 ((s.state & (BST_CHECKED | BST_INDETERMINATE)) != 0 ? DFCS_CHECKED : 0u) |
                 ((s.state & BST_PUSHED) != 0 ? DFCS_PUSHED : 0u) |
                 (disabled || (s.state & BST_INDETERMINATE) != 0 ? DFCS_INACTIVE : 0u);
    if (!DrawFrameControl(hdc, &box, DFC_BUTTON, frame) && radio)
        DrawFrameControl(hdc, &box, DFC_BUTTON, (frame & ~DFCS_BUTTONRADIO) | DFCS_BUTTONCHECK);
}

// The focus rectangle surrounds the text as drawn in `text`, not the box.
void DrawCheckFocus(HDC hdc, const std::string& caption, const RECT& text, UINT format,
                    bool leftText, const RECT& client)
{
    RECT extent = text;
    DrawTextA(hdc, caption.c_str(), -1, &extent, format | DT_CALCRECT);
    const int height = extent.bottom - extent.top;
    const int width = extent.right - extent.left;
    RECT focus{text.left, text.top + (text.bottom - text.top - height) / 2, 0, 0};
    if (leftText)
        focus.left = text.right - width;
    focus.right = focus.left + width;
    focus.bottom = focus.top + height;
    InflateRect(&focus, 1, 1);
    IntersectRect(&focus, &focus, &client);
    DrawFocusRect(hdc, &focus);
}

void PaintCheck(HWND hwnd, HDC hdc, const ButtonState& s)
{
    const DWORD style = StyleOf(hwnd);
    HBRUSH brush = ControlBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, brush);
    const bool disabled = (style & WS_DISABLED) != 0;
    const bool leftText = (style & BS_LEFTTEXT) != 0;
    DrawCheckBox(hdc, client, style & BS_TYPEMASK, s, leftText, disabled);

    SelectedFont font(hdc, s.font);
    RECT text = client;
    if (leftText)
        text.right -= kCheckSize + kCheckGap;
    else
        text.left += kCheckSize + kCheckGap;
    const std::string caption = ControlText(hwnd);
    const UINT format = TextFormat(style, leftText ? DT_RIGHT : DT_LEFT, DT_VCENTER);
    DrawCaption(hdc, caption, text, format, disabled);
    if ((s.state & BST_FOCUS) != 0 && !caption.empty())
        DrawCheckFocus(hdc, caption, text, format, leftText, client);
}

void PaintGroup(HWND hwnd, HDC hdc, const ButtonState& s)
{
    HBRUSH brush = ControlBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
    RECT client;
    GetClientRect(hwnd, &client);
    SelectedFont font(hdc, s.font);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    RECT frame = client;
    frame.top += tm.tmHeight / 2;
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    const std::string caption = ControlText(hwnd);
    if (caption.empty())
        return;
    RECT text{8, 0, client.right - 8, tm.tmHeight};
    DrawTextA(hdc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_LEFT | DT_CALCRECT);
    RECT behind = text;
    InflateRect(&behind, 2, 0);
    FillRect(hdc, &behind, brush);
    DrawCaption(hdc, caption, text, DT_SINGLELINE | DT_LEFT, (StyleOf(hwnd) & WS_DISABLED) != 0);
}

void PaintOwnerDrawn(HWND hwnd, HDC hdc, const ButtonState& s, UINT action)
{
    HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        return;
    // Only owner-drawn buttons take the parent's brush: it is theirs to use.
    HBRUSH brush = ControlBrush(hwnd, hdc, WM_CTLCOLORBTN);
    HGDIOBJ oldBrush = brush != nullptr ? SelectObject(hdc, brush) : nullptr;
    SelectedFont font(hdc, s.font);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemAction = action;
    item.itemState = ((s.state & BST_PUSHED) != 0 ? ODS_SELECTED : 0u) |
                     ((s.state & BST_FOCUS) != 0 ? ODS_FOCUS : 0u) |
                     ((StyleOf(hwnd) & WS_DISABLED) != 0 ? ODS_DISABLED : 0u);
    item.hwndItem = hwnd;
    item.hDC = hdc;
    GetClientRect(hwnd, &item.rcItem);
    SendMessageA(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    if (oldBrush != nullptr)
        SelectObject(hdc, oldBrush);
}

} // namespace

void PaintButton(HWND button, HDC hdc, UINT action)
{
    const ButtonState s = ReadButton(button);
    switch (ButtonType(button))
    {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_PUSHBOX:
    case BS_USERBUTTON:
        PaintPush(button, hdc, s);
        break;
    case BS_OWNERDRAW:
        PaintOwnerDrawn(button, hdc, s, action);
        break;
    case BS_GROUPBOX:
        PaintGroup(button, hdc, s);
        break;
    default:
        PaintCheck(button, hdc, s);
        break;
    }
}

} // namespace orva::user::controls
