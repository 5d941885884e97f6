// The "Button" class's state, kept in each button's extra window bytes, and
// its drawing: push buttons, check boxes, radio buttons and group boxes in
// the classic look, owner-drawn buttons through WM_DRAWITEM to the parent.
// The behaviour (mouse, keyboard, messages) is in button_control.cpp.
#pragma once

#include "user/winuser.h"

namespace orva::user::controls
{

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

} // namespace orva::user::controls
