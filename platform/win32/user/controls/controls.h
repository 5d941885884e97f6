// What the standard controls' files share: registering "Button" and
// "Static" (for the predefined classes), each control's state in its extra
// window bytes, the notices to the parent, the button's drawing, and the
// drawing every control needs (WM_PAINT and WM_NCPAINT, the parent's colours,
// text, fonts, greyed text). The folder offers the others only
// controls::RegisterSystemClasses, which core/window_system.h declares:
// dialogs and programs use the controls through their messages.
#pragma once

#include "user/core/window_system.h"

#include <array>
#include <cstring>
#include <string>
#include <type_traits>

namespace orva::user::controls
{

// For RegisterSystemClasses (predefined_classes.cpp).
void RegisterButtonClass();
void RegisterStaticClass();

// A control's private state, kept in the extra window bytes its class
// reserves and reached, as any window's extra bytes are, through
// GetWindowLongPtr and SetWindowLongPtr. The state is trivially copyable, so
// it is copied in and out whole; a window without room for it reads as a
// fresh state.

// The extra window bytes a class reserves for State: whole LONG_PTR slots.
template <class State> constexpr int ControlStateBytes()
{
    constexpr std::size_t slot = sizeof(LONG_PTR);
    return static_cast<int>((sizeof(State) + slot - 1) / slot * slot);
}

template <class State>
using StateSlots =
    std::array<LONG_PTR, static_cast<std::size_t>(ControlStateBytes<State>()) / sizeof(LONG_PTR)>;

template <class State> bool HasRoomFor(HWND hwnd)
{
    return IsLiveWindow(hwnd) && GetClassLongPtrA(hwnd, GCL_CBWNDEXTRA) >=
                                     static_cast<ULONG_PTR>(ControlStateBytes<State>());
}

template <class State> State ReadControlState(HWND hwnd)
{
    static_assert(std::is_trivially_copyable_v<State>);
    State state;
    if (!HasRoomFor<State>(hwnd))
        return state;
    StateSlots<State> slots;
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = GetWindowLongPtrA(hwnd, static_cast<int>(i * sizeof(LONG_PTR)));
    std::memcpy(static_cast<void*>(&state), slots.data(), sizeof(State));
    return state;
}

template <class State> void WriteControlState(HWND hwnd, const State& state)
{
    static_assert(std::is_trivially_copyable_v<State>);
    if (!HasRoomFor<State>(hwnd))
        return;
    StateSlots<State> slots{};
    std::memcpy(slots.data(), &state, sizeof(State));
    for (std::size_t i = 0; i < slots.size(); ++i)
        SetWindowLongPtrA(hwnd, static_cast<int>(i * sizeof(LONG_PTR)), slots[i]);
}

// WM_SETFONT for a control whose state keeps its font: stored, and the
// control redrawn when lParam asks for it.
template <class State> LRESULT SetStateFont(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    State state = ReadControlState<State>(hwnd);
    state.font = reinterpret_cast<HFONT>(wParam);
    WriteControlState(hwnd, state);
    if (LOWORD(lParam) != 0)
        InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// BM_GETIMAGE and STM_GETIMAGE: the image the state keeps, when it is of the
// type asked for.
template <class State> LRESULT GetStateImage(HWND hwnd, WPARAM type)
{
    const State state = ReadControlState<State>(hwnd);
    return state.imageType == type ? reinterpret_cast<LRESULT>(state.image) : 0;
}

// A notification to the control's parent: WM_COMMAND with the control's id
// and `code`.
inline void NotifyParent(HWND control, WORD code)
{
    if (HWND parent = GetParent(control))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                     reinterpret_cast<LPARAM>(control));
}

// The "Button" class's state and drawing: push buttons, check boxes, radio
// buttons and group boxes in the classic look, owner-drawn buttons through
// WM_DRAWITEM to the parent. The behaviour is in button_control.cpp.
struct ButtonState
{
    UINT state = 0;        // BST_ check bits, BST_PUSHED, BST_FOCUS
    bool tracking = false; // the mouse pressed it and holds the capture
    bool spacePressed = false;
    HFONT font = nullptr;
    HANDLE image = nullptr;
    WPARAM imageType = 0;
};

ButtonState ReadButton(HWND button);
void WriteButton(HWND button, const ButtonState& state);

UINT ButtonType(HWND button);

// Paints the whole button into `hdc`, or for an owner-drawn one asks the
// parent with the action given (ODA_DRAWENTIRE, ODA_SELECT, ODA_FOCUS).
void PaintButton(HWND button, HDC hdc, UINT action);

// Drawing shared by the standard controls: WM_PAINT and WM_NCPAINT (the
// child frames: WS_BORDER, static and client edges), the brush and colours
// their parent gives with WM_CTLCOLOR*, the control's text and its font
// selected for one scope, and greyed text.
// WM_PAINT: `paint` draws the whole client area between BeginPaint and EndPaint.
LRESULT PaintClient(HWND control, void (*paint)(HWND control, HDC hdc));
// WM_NCPAINT: the child frame, or DefWindowProc's when the control has none.
LRESULT PaintNonClient(HWND control, WPARAM wParam, LPARAM lParam);

// Asks the parent (WM_CTLCOLORSTATIC, WM_CTLCOLORBTN); a parent that gives
// no brush gets the default colours set on `hdc` and the default brush.
HBRUSH ControlBrush(HWND control, HDC hdc, UINT ctlColorMessage);

// The control's window text, as GetWindowText gives it.
std::string ControlText(HWND control);

// A control's font (null: the system font) selected into a DC for a scope.
class SelectedFont
{
public:
    SelectedFont(HDC hdc, HFONT font);
    ~SelectedFont();
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC m_hdc;
    HGDIOBJ m_old;
};

// Text as a disabled control shows it: embossed, highlight under shadow.
void DrawGreyedText(HDC hdc, const char* text, RECT rect, UINT format);

} // namespace orva::user::controls
