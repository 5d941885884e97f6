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
        NotifyParent(hwnd, BN_CLICKED);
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

// Ends a press the mouse or Space held, giving back the capture the mouse took.
void EndHeldPress(HWND hwnd)
{
    EndPress(hwnd);
    if (GetCapture() == hwnd)
        ReleaseCapture();
}

bool InClientArea(HWND hwnd, LPARAM lParam)
{
    RECT client;
    GetClientRect(hwnd, &client);
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return PtInRect(&client, p) != FALSE;
}

// The focus notifications go to the parent only with BS_NOTIFY.
void NotifyFocus(HWND hwnd, WORD code)
{
    if (IsWindow(hwnd) && (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY) != 0)
        NotifyParent(hwnd, code);
}

void PaintWhole(HWND hwnd, HDC hdc)
{
    PaintButton(hwnd, hdc, ODA_DRAWENTIRE);
}

// A group box lets the mouse through to the controls it frames.
LRESULT HitTest(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (ButtonType(hwnd) == BS_GROUPBOX)
        return HTTRANSPARENT;
    return DefWindowProcA(hwnd, WM_NCHITTEST, wParam, lParam);
}

LRESULT Enable(HWND hwnd)
{
    RedrawNow(hwnd, ODA_DRAWENTIRE);
    return 0;
}

LRESULT SetText(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const LRESULT done = DefWindowProcA(hwnd, WM_SETTEXT, wParam, lParam);
    RedrawNow(hwnd, ODA_DRAWENTIRE);
    return done;
}

LRESULT DoubleClick(HWND hwnd)
{
    if (NotifiesDoubleClicks(hwnd))
        NotifyParent(hwnd, BN_DOUBLECLICKED);
    else
        Press(hwnd);
    return 0;
}

LRESULT MouseDown(HWND hwnd)
{
    Press(hwnd);
    return 0;
}

// While the mouse holds it, the button looks pressed only with the pointer inside.
LRESULT MouseMove(HWND hwnd, LPARAM lParam)
{
    if (ReadButton(hwnd).tracking && GetCapture() == hwnd)
        SetPushed(hwnd, InClientArea(hwnd, lParam));
    return 0;
}

LRESULT MouseUp(HWND hwnd, LPARAM lParam)
{
    if (!ReadButton(hwnd).tracking)
        return 0;
    const bool inside = InClientArea(hwnd, lParam);
    EndHeldPress(hwnd);
    if (inside && IsWindow(hwnd))
        Click(hwnd);
    return 0;
}

LRESULT CaptureChanged(HWND hwnd, LPARAM newCapture)
{
    if (ReadButton(hwnd).tracking && reinterpret_cast<HWND>(newCapture) != hwnd)
        EndPress(hwnd);
    return 0;
}

LRESULT KeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    if (key != VK_SPACE)
        return DefWindowProcA(hwnd, WM_KEYDOWN, key, lParam);
    ButtonState s = ReadButton(hwnd);
    if (!s.tracking && !s.spacePressed)
    {
        s.spacePressed = true;
        WriteButton(hwnd, s);
        SetPushed(hwnd, true);
    }
    return 0;
}

LRESULT KeyUp(HWND hwnd, WPARAM key, LPARAM lParam)
{
    if (key != VK_SPACE)
        return DefWindowProcA(hwnd, WM_KEYUP, key, lParam);
    if (ReadButton(hwnd).spacePressed && EndPress(hwnd) && IsWindow(hwnd))
        Click(hwnd);
    return 0;
}

LRESULT GainFocus(HWND hwnd)
{
    Focus(hwnd, true);
    if (IsWindow(hwnd))
        dialogs::ControlGotFocus(hwnd);
    NotifyFocus(hwnd, BN_SETFOCUS);
    return 0;
}

// Losing the focus ends a press under way, by mouse or by Space.
LRESULT LoseFocus(HWND hwnd)
{
    const ButtonState s = ReadButton(hwnd);
    if (s.tracking || s.spacePressed)
        EndHeldPress(hwnd);
    if (IsWindow(hwnd))
        Focus(hwnd, false);
    if (IsWindow(hwnd) && RepaintsAfterLosingFocus(ButtonType(hwnd)))
        InvalidateRect(hwnd, nullptr, TRUE);
    NotifyFocus(hwnd, BN_KILLFOCUS);
    return 0;
}

LRESULT GetCheckState(HWND hwnd)
{
    return Checkable(ButtonType(hwnd)) ? ReadButton(hwnd).state & kCheckBits : 0;
}

// Only the three-state buttons show BST_INDETERMINATE; the others take it as checked.
LRESULT SetCheckState(HWND hwnd, WPARAM wParam)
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

LRESULT SetPushState(HWND hwnd, WPARAM pushed)
{
    SetPushed(hwnd, pushed != 0);
    return 0;
}

LRESULT SetButtonStyle(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Through SetWindowLongPtr, so the button hears of it as of any change.
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    SetWindowLongPtrA(hwnd, GWL_STYLE, (style & 0xFFFF0000u) | LOWORD(wParam));
    if (LOWORD(lParam) != 0 && IsWindow(hwnd))
        RedrawNow(hwnd, ODA_DRAWENTIRE);
    return 0;
}

// BM_CLICK: a press and release of the mouse, wherever the pointer is.
LRESULT SimulateClick(HWND hwnd)
{
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
    return 0;
}

LRESULT SetImage(HWND hwnd, WPARAM type, LPARAM image)
{
    if (type != IMAGE_BITMAP && type != IMAGE_ICON)
        return 0;
    ButtonState s = ReadButton(hwnd);
    const HANDLE old = s.imageType == type ? s.image : nullptr;
    s.image = reinterpret_cast<HANDLE>(image);
    s.imageType = type;
    WriteButton(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!IsLiveWindow(hwnd))
        return 0;
    // clang-format off
    switch (msg)
    {
    case WM_GETDLGCODE:     return DialogCode(hwnd);
    case WM_ERASEBKGND:     return TRUE; // WM_PAINT covers the whole button
    case WM_PAINT:          return PaintClient(hwnd, PaintWhole);
    case WM_NCPAINT:        return PaintNonClient(hwnd, wParam, lParam);
    case WM_NCHITTEST:      return HitTest(hwnd, wParam, lParam);
    case WM_ENABLE:         return Enable(hwnd);
    case WM_SETTEXT:        return SetText(hwnd, wParam, lParam);
    case WM_SETFONT:        return SetStateFont<ButtonState>(hwnd, wParam, lParam);
    case WM_GETFONT:        return reinterpret_cast<LRESULT>(ReadButton(hwnd).font);
    case WM_LBUTTONDBLCLK:  return DoubleClick(hwnd);
    case WM_LBUTTONDOWN:    return MouseDown(hwnd);
    case WM_MOUSEMOVE:      return MouseMove(hwnd, lParam);
    case WM_LBUTTONUP:      return MouseUp(hwnd, lParam);
    case WM_CAPTURECHANGED: return CaptureChanged(hwnd, lParam);
    case WM_KEYDOWN:        return KeyDown(hwnd, wParam, lParam);
    case WM_KEYUP:          return KeyUp(hwnd, wParam, lParam);
    case WM_SETFOCUS:       return GainFocus(hwnd);
    case WM_KILLFOCUS:      return LoseFocus(hwnd);
    case BM_GETCHECK:       return GetCheckState(hwnd);
    case BM_SETCHECK:       return SetCheckState(hwnd, wParam);
    case BM_GETSTATE:       return ReadButton(hwnd).state;
    case BM_SETSTATE:       return SetPushState(hwnd, wParam);
    case BM_SETSTYLE:       return SetButtonStyle(hwnd, wParam, lParam);
    case BM_CLICK:          return SimulateClick(hwnd);
    case BM_GETIMAGE:       return GetStateImage<ButtonState>(hwnd, wParam);
    case BM_SETIMAGE:       return SetImage(hwnd, wParam, lParam);
    default:                return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    // clang-format on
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
