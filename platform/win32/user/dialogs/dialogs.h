// What the dialog manager's files share: the state kept for each dialog
// (font, base units, default button, remembered focus, the modal loop's
// flags), creating a dialog from template bytes, measuring base units, moving
// the focus the way the keyboard interface does. It offers the controls
// ControlGotFocus, and the list of predefined classes RegisterDialogClass;
// everything else reaches dialogs through <windows.h>.
#pragma once

#include "user/winuser.h"

#include <cstddef>
#include <span>
#include <vector>

namespace orva::user::dialogs
{

struct DialogState
{
    HFONT font = nullptr; // the WM_SETFONT font, or null for the system font
    bool ownsFont = false;
    SIZE baseUnits{};  // horizontal and vertical base units in pixels
    int defaultId = 0; // DM_SETDEFID's id; 0 for none
    HWND savedFocus = nullptr;
    bool focusDeclined = false; // WM_INITDIALOG returned FALSE: no first focus
    HWND lookFollows = nullptr; // the focus the default button's look was last set for
    bool modal = false;         // run by DialogBox; known from before WM_INITDIALOG
    bool ended = false;
    INT_PTR result = 0;
};

// The dialog class, "#32770" (WC_DIALOG), whose procedure is DefDlgProc.
void RegisterDialogClass();

// The state of a dialog; made on first use for any window DefDlgProc serves.
DialogState& StateOf(HWND dialog);
// Null for windows that are not dialogs (no state was ever made for them).
DialogState* FindState(HWND dialog);
// Drops the state at WM_NCDESTROY, deleting the font the template asked for.
void DropState(HWND dialog);

// MulDiv's rounding: the product divided, halves away from zero; -1 for a
// zero divisor or a result out of range.
int MulDivRounded(int number, int numerator, int denominator);
// The base units of `font` (null: the system font) as the dialog manager
// measures them: the average width of "A".."Z""a".."z" rounded, the height.
// With no face to measure, those the face would give: of `asked` when given
// (a template font that could not be made), else of the font's LOGFONT.
SIZE BaseUnitsOf(HFONT font, const LOGFONTA* asked = nullptr);

enum class DialogRun
{
    Modeless,
    Modal, // DialogBox's: an EndDialog during WM_INITDIALOG leaves it unshown and unfocused
};

// Builds a dialog and its controls from template bytes; null on failure,
// with nothing left behind.
HWND CreateFromTemplate(HINSTANCE instance, std::span<const BYTE> bytes, HWND parent, DLGPROC proc,
                        LPARAM param, DialogRun run = DialogRun::Modeless);
// The bytes of the RT_DIALOG resource `name`; empty, with the error set, if
// there is none.
std::span<const BYTE> NamedTemplateBytes(HINSTANCE instance, LPCSTR name);

// The control that would take the focus first: the first tab stop, or null.
HWND FirstFocusControl(HWND dialog);
// Moves the focus to a control of the dialog as the keyboard interface does:
// remembered for reactivation, and the default push button's look follows.
void SetDialogFocus(HWND dialog, HWND control);
// Called by the standard controls when they get the focus, however it came.
void ControlGotFocus(HWND control);
// The focused push button looks like the default one; with the focus on
// anything else, the DM_SETDEFID button does.
void UpdateDefaultLook(HWND dialog, HWND focus, bool force = false);

// The dialog's controls in z-order (its children, top first), as they are now.
std::vector<HWND> ControlsOf(HWND dialog);

// The dialog a control belongs to: its parent if that is a dialog, else null.
HWND DialogOfControl(HWND control);

} // namespace orva::user::dialogs
