// The "Button" class: pressed while the mouse is held inside it with the
// capture, clicked on release inside or by Space, BN_CLICKED (and for the
// styles that report them, BN_DOUBLECLICKED) to the parent, the check state
// of check boxes and radio buttons, and the BM_ messages.
#include "user/controls/controls.h"

#include "user/dialogs/dialogs.h"

#include "user/core/window_system.h"

namespace orva::user::controls
{
namespace
{

constexpr UINT kCheckBits = BST_CHECKED | BST_INDETERMINATE;

bool Checkable(UINT type)
{
    switch (type)
    {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return true;
    default:
        return false;
    }
}

// Redraws at once, as the real control does on each change of state.
void RedrawNow(HWND hwnd, UINT action)
{
    if (!IsWindowVisible(hwnd))
        return;
    HDC hdc = GetDC(hwnd);
    if (hdc == nullptr)
        return;
    PaintButton(hwnd, hdc, action);
    ReleaseDC(hwnd, hdc);
}

void Notify(HWND hwnd, WORD code)
{
    HWND parent = GetParent(hwnd);
    if (parent != nullptr)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code),
                     reinterpret_cast<LPARAM>(hwnd));
}

void SetPushed(HWND hwnd, bool pushed)
{
    ButtonState s = ReadButton(hwnd);
    if (((s.state & BST_PUSHED) != 0) == pushed)
        return;
    s.state = pushed ? (s.state | BST_PUSHED) : (s.state & ~static_cast<UINT>(BST_PUSHED));
    WriteButton(hwnd, s);
    RedrawNow(hwnd, ODA_SELECT);
}

void SetCheck(HWND hwnd, UINT check)
{
    ButtonState s = ReadButton(hwnd);
    if ((s.state & kCheckBits) == check)
        return;
    s.state = (s.state & ~kCheckBits) | check;
    WriteButton(hwnd, s);
    RedrawNow(hwnd, ODA_DRAWENTIRE);
}

// An automatic radio button checks itself and clears the others of its group.
void CheckRadioInGroup(HWND hwnd)
{
    HWND parent = GetParent(hwnd);
    if (parent != nullptr)
        for (HWND other = GetNextDlgGroupItem(parent, hwnd, FALSE);
             other != nullptr && other != hwnd; other = GetNextDlgGroupItem(parent, other, FALSE))
            if (ButtonType(other) == BS_AUTORADIOBUTTON && GetParent(other) == parent)
                SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
    SetCheck(hwnd, BST_CHECKED);
}

void Click(HWND hwnd)
{
    const UINT check = ReadButton(hwnd).state & kCheckBits;
    switch (ButtonType(hwnd))
    {
    case BS_AUTOCHECKBOX:
        SetCheck(hwnd, check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        SetCheck(hwnd, check == BST_UNCHECKED ? BST_CHECKED
                       : check == BST_CHECKED ? BST_INDETERMINATE
                                              : BST_UNCHECKED);
        break;
    case BS_AUTORADIOBUTTON:
        CheckRadioInGroup(hwnd);
        break;
    default:
        break;
    }
    if (IsWindow(hwnd))
        Notify(hwnd, BN_CLICKED);
}

// Ends a press however it ends; true when the button was shown pressed.
bool EndPress(HWND hwnd)
{
    ButtonState s = ReadButton(hwnd);
    const bool wasPushed = (s.state & BST_PUSHED) != 0;
    s.tracking = false;
    s.spacePressed = false;
    WriteButton(hwnd, s);
    SetPushed(hwnd, false);
    return wasPushed;
}

LRESULT DialogCode(HWND hwnd)
{
    switch (ButtonType(hwnd))
    {
    case BS_PUSHBUTTON:
    case BS_PUSHBOX:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

// The buttons that tell their parent of a double click rather than take it
// as a second press: as documented, BS_USERBUTTON, BS_RADIOBUTTON and
// BS_OWNERDRAW always, any other (the automatic radio button too) only with
// BS_NOTIFY.
bool NotifiesDoubleClicks(HWND hwnd)
{
    const UINT type = ButtonType(hwnd);
    return type == BS_OWNERDRAW || type == BS_USERBUTTON || type == BS_RADIOBUTTON ||
           (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY) != 0;
}

void Press(HWND hwnd)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return;
    SetCapture(hwnd);
    ButtonState s = ReadButton(hwnd);
    s.tracking = true;
    WriteButton(hwnd, s);
    SetPushed(hwnd, true);
}

void Focus(HWND hwnd, bool focused)
{
    ButtonState s = ReadButton(hwnd);
    s.state = focused ? (s.state | BST_FOCUS) : (s.state & ~static_cast<UINT>(BST_FOCUS));
    WriteButton(hwnd, s);
    RedrawNow(hwnd, ODA_FOCUS);
}

// A push button, owner-drawn ones included, has its focus rectangle
// invalidated when the focus goes: after the focus action it repaints whole.
bool RepaintsAfterLosingFocus(UINT type)
{
    switch (type)
    {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_PUSHBOX:
    case BS_OWNERDRAW:
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!IsLiveWindow(hwnd))
        return 0;
    switch (msg)
    {
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case WM_ERASEBKGND:
        return TRUE; // WM_PAINT covers the whole button
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        if (HDC hdc = BeginPaint(hwnd, &ps))
        {
            PaintButton(hwnd, hdc, ODA_DRAWENTIRE);
            EndPaint(hwnd, &ps);
        }
        return 0;
    }
    case WM_NCPAINT:
        if (PaintChildFrame(hwnd))
            return 0;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_NCHITTEST:
        if (ButtonType(hwnd) == BS_GROUPBOX)
            return HTTRANSPARENT;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_ENABLE:
        RedrawNow(hwnd, ODA_DRAWENTIRE);
        return 0;
    case WM_SETTEXT:
    {
        const LRESULT done = DefWindowProcA(hwnd, msg, wParam, lParam);
        RedrawNow(hwnd, ODA_DRAWENTIRE);
        return done;
    }
    case WM_SETFONT:
        return SetStateFont<ButtonState>(hwnd, wParam, lParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(ReadButton(hwnd).font);
    case WM_LBUTTONDBLCLK:
        if (NotifiesDoubleClicks(hwnd))
        {
            Notify(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        Press(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        Press(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        if (ReadButton(hwnd).tracking && GetCapture() == hwnd)
        {
            RECT client;
            GetClientRect(hwnd, &client);
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            SetPushed(hwnd, PtInRect(&client, p) != FALSE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (ReadButton(hwnd).tracking)
        {
            RECT client;
            GetClientRect(hwnd, &client);
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const bool inside = PtInRect(&client, p) != FALSE;
            EndPress(hwnd);
            if (GetCapture() == hwnd)
                ReleaseCapture();
            if (inside && IsWindow(hwnd))
                Click(hwnd);
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (ReadButton(hwnd).tracking && reinterpret_cast<HWND>(lParam) != hwnd)
            EndPress(hwnd);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
        {
            ButtonState s = ReadButton(hwnd);
            if (!s.tracking && !s.spacePressed)
            {
                s.spacePressed = true;
                WriteButton(hwnd, s);
                SetPushed(hwnd, true);
            }
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE)
        {
            if (ReadButton(hwnd).spacePressed && EndPress(hwnd) && IsWindow(hwnd))
                Click(hwnd);
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
        Focus(hwnd, true);
        if (IsWindow(hwnd))
            dialogs::ControlGotFocus(hwnd);
        if (IsWindow(hwnd) && (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY) != 0)
            Notify(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
    {
        const ButtonState s = ReadButton(hwnd);
        if (s.tracking || s.spacePressed)
        {
            EndPress(hwnd);
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        if (IsWindow(hwnd))
            Focus(hwnd, false);
        if (IsWindow(hwnd) && RepaintsAfterLosingFocus(ButtonType(hwnd)))
            InvalidateRect(hwnd, nullptr, TRUE);
        if (IsWindow(hwnd) && (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY) != 0)
            Notify(hwnd, BN_KILLFOCUS);
        return 0;
    }
    case BM_GETCHECK:
        return Checkable(ButtonType(hwnd)) ? ReadButton(hwnd).state & kCheckBits : 0;
    case BM_SETCHECK:
    {
        const UINT type = ButtonType(hwnd);
        if (!Checkable(type))
            return 0;
        UINT check = static_cast<UINT>(wParam) & kCheckBits;
        if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE)
            check = BST_CHECKED;
        SetCheck(hwnd, check);
        return 0;
    }
    case BM_GETSTATE:
        return ReadButton(hwnd).state;
    case BM_SETSTATE:
        SetPushed(hwnd, wParam != 0);
        return 0;
    case BM_SETSTYLE:
    {
        // Through SetWindowLongPtr, so the button hears of it as of any change.
        const auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
        SetWindowLongPtrA(hwnd, GWL_STYLE, (style & 0xFFFF0000u) | LOWORD(wParam));
        if (LOWORD(lParam) != 0 && IsWindow(hwnd))
            RedrawNow(hwnd, ODA_DRAWENTIRE);
        return 0;
    }
    case BM_CLICK:
        SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
        return 0;
    case BM_GETIMAGE:
    {
        const ButtonState s = ReadButton(hwnd);
        return s.imageType == wParam ? reinterpret_cast<LRESULT>(s.image) : 0;
    }
    case BM_SETIMAGE:
    {
        if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON)
            return 0;
        ButtonState s = ReadButton(hwnd);
        const HANDLE old = s.imageType == wParam ? s.image : nullptr;
        s.image = reinterpret_cast<HANDLE>(lParam);
        s.imageType = wParam;
        WriteButton(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

ButtonState ReadButton(HWND button)
{
    return ReadControlState<ButtonState>(button);
}

void WriteButton(HWND button, const ButtonState& state)
{
    WriteControlState(button, state);
}

UINT ButtonType(HWND button)
{
    return static_cast<UINT>(GetWindowLongA(button, GWL_STYLE)) & BS_TYPEMASK;
}

void RegisterButtonClass()
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC;
    wc.lpfnWndProc = ButtonProc;
    wc.cbWndExtra = ControlStateBytes<ButtonState>();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "Button";
    RegisterSystemClass(wc);
}

} // namespace orva::user::controls
