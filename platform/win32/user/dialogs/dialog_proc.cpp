// DefDlgProc and the dialog class "#32770": the dialog procedure is offered
// every message first; what it leaves gets the dialog defaults (the
// WM_CTLCOLORDLG background, WM_CLOSE as IDCANCEL, the default push button,
// WM_NEXTDLGCTL, the focus kept across deactivation), then DefWindowProc.
#include "user/dialogs/dialogs.h"

#include "user/core/window_system.h"

#include <algorithm>

namespace orva::user::dialogs
{
namespace
{

// DWLP_DLGPROC and DWLP_MSGRESULT, in the dialog's extra window bytes; a
// window whose class keeps too few of them has neither.
LONG_PTR ReadSlot(HWND dialog, int offset)
{
    // The slot is read only when offset plus one LONG_PTR fits inside the class's extra bytes.
    // Otherwise 0 comes back, which DefDlgProcA takes as "no dialog procedure" or as a result of
    // 0.
    const ULONG_PTR room = GetClassLongPtrA(dialog, GCL_CBWNDEXTRA);
    if (static_cast<ULONG_PTR>(offset) + sizeof(LONG_PTR) > room)
        return 0;
    return GetWindowLongPtrA(dialog, offset);
}

// Messages whose answer is the dialog procedure's return value itself rather
// than DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg)
{
    // For these messages a nonzero return from the dialog procedure is the answer, for example a
    // brush handle. Any other handled message answers with DWLP_MSGRESULT.
    switch (msg)
    {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

bool Focusable(HWND control)
{
    const auto style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    return (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

void SaveFocus(HWND dialog)
{
    HWND focus = GetFocus();
    // Only a focus inside the dialog, at any depth, is remembered. A focus elsewhere keeps the
    // earlier saved control.
    if (focus != nullptr && IsChild(dialog, focus))
        StateOf(dialog).savedFocus = focus;
}

void RestoreFocus(HWND dialog, bool activating)
{
    const DialogState& state = StateOf(dialog);
    HWND target = state.savedFocus;
    // A saved control that is gone, has moved out of the dialog, or is hidden or disabled is
    // replaced by the first usable tab stop. When focusDeclined is set, it is replaced by nothing.
    if (target == nullptr || !IsWindow(target) || !IsChild(dialog, target) || !Focusable(target))
        target = state.focusDeclined ? nullptr : FirstFocusControl(dialog);
    if (target != nullptr)
        SetDialogFocus(dialog, target);
    else if (activating && GetFocus() == nullptr)
        SetFocus(dialog); // no control to have it: the dialog keeps the keys
}

LRESULT EraseWithDialogBrush(HWND dialog, HDC hdc)
{
    // The brush is asked for through the dialog's own window procedure, so the dialog procedure
    // can supply it. With no brush, or if the send destroyed the dialog, nothing is painted and
    // FALSE comes back.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
        dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(dialog)));
    if (brush == nullptr || !IsWindow(dialog))
        return FALSE;
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(hdc, &client, brush);
    return TRUE;
}

LRESULT CloseAsCancel(HWND dialog)
{
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    // A disabled Cancel button turns the close into a beep. Otherwise IDCANCEL is posted, not
    // sent, so it arrives after WM_CLOSE has returned. lParam is null when there is no Cancel
    // button.
    if (cancel != nullptr && !IsWindowEnabled(cancel))
    {
        MessageBeep(0);
        return 0;
    }
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(cancel));
    return 0;
}

LRESULT GetDefaultId(HWND dialog)
{
    const int id = StateOf(dialog).defaultId;
    // defaultId 0 means there is none and answers 0. Id 5 answers low word 5 and high word
    // DC_HASDEFID.
    return id != 0 ? MAKELRESULT(static_cast<WORD>(id), DC_HASDEFID) : 0;
}

LRESULT SetDefaultId(HWND dialog, WPARAM id)
{
    // Only the low 16 bits of the id are kept. The look is forced to update because the focus has
    // not moved.
    StateOf(dialog).defaultId = static_cast<int>(LOWORD(id));
    UpdateDefaultLook(dialog, GetFocus(), true);
    return TRUE;
}

LRESULT NextControl(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    HWND target = nullptr;
    // A nonzero LOWORD(lParam) means wParam is the control to focus. Otherwise a nonzero wParam
    // walks backwards, and a focus outside the dialog counts as none, so the walk starts from
    // either end of the control list.
    if (LOWORD(lParam) != 0)
        target = reinterpret_cast<HWND>(wParam);
    else
    {
        HWND focus = GetFocus();
        if (focus != nullptr && !IsChild(dialog, focus))
            focus = nullptr;
        target = GetNextDlgTabItem(dialog, focus, wParam != 0 ? TRUE : FALSE);
    }
    if (target != nullptr && IsChild(dialog, target))
        SetDialogFocus(dialog, target);
    return 0;
}

// Keeps a top-level dialog inside the screen.
LRESULT Reposition(HWND dialog)
{
    RECT r;
    if (!GetWindowRect(dialog, &r) || (GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD) != 0)
        return 0;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    // With a screen 1024 wide and a dialog 300 wide at left 900, x becomes min(900, 724) = 724. At
    // left -20 it becomes 0. A dialog wider than the screen is placed at 0.
    const int x = std::max(0, std::min<int>(r.left, GetSystemMetrics(SM_CXSCREEN) - w));
    const int y = std::max(0, std::min<int>(r.top, GetSystemMetrics(SM_CYSCREEN) - h));
    if (x != r.left || y != r.top)
        SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

// The focus is remembered when the dialog is deactivated and given back when
// it is activated again.
LRESULT Activate(HWND dialog, WPARAM state)
{
    if (LOWORD(state) == WA_INACTIVE)
        SaveFocus(dialog);
    else
        RestoreFocus(dialog, true);
    return 0;
}

LRESULT GainFocus(HWND dialog)
{
    // false keeps RestoreFocus from calling SetFocus on the dialog, which already holds the focus.
    RestoreFocus(dialog, false);
    return 0;
}

LRESULT ShowOrHide(HWND dialog, WPARAM shown, LPARAM lParam)
{
    if (shown == FALSE)
        SaveFocus(dialog);
    return DefWindowProcA(dialog, WM_SHOWWINDOW, shown, lParam);
}

// The font the template asked for is the dialog's to delete, until another replaces it.
LRESULT SetFont(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    DialogState& state = StateOf(dialog);
    const auto font = reinterpret_cast<HFONT>(wParam);
    // Setting the same font again keeps ownership. A different font deletes one the dialog owned
    // and is itself never deleted by the dialog.
    if (font != state.font)
    {
        if (state.ownsFont && state.font != nullptr)
            DeleteObject(state.font);
        state.ownsFont = false;
        state.font = font;
    }
    if (LOWORD(lParam) != 0)
        InvalidateRect(dialog, nullptr, TRUE);
    return 0;
}

LRESULT NcDestroy(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    // The state, and any font it owns, is dropped before the default handling of WM_NCDESTROY.
    DropState(dialog);
    return DefWindowProcA(dialog, WM_NCDESTROY, wParam, lParam);
}

LRESULT DialogDefault(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // clang-format off
    switch (msg)
    {
    case WM_INITDIALOG:  return FALSE;
    case WM_ERASEBKGND:  return EraseWithDialogBrush(dialog, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:       return CloseAsCancel(dialog);
    case DM_GETDEFID:    return GetDefaultId(dialog);
    case DM_SETDEFID:    return SetDefaultId(dialog, wParam);
    case DM_REPOSITION:  return Reposition(dialog);
    case WM_NEXTDLGCTL:  return NextControl(dialog, wParam, lParam);
    case WM_ACTIVATE:    return Activate(dialog, wParam);
    case WM_SETFOCUS:    return GainFocus(dialog);
    case WM_SHOWWINDOW:  return ShowOrHide(dialog, wParam, lParam);
    case WM_SETFONT:     return SetFont(dialog, wParam, lParam);
    case WM_GETFONT:     return reinterpret_cast<LRESULT>(StateOf(dialog).font);
    case WM_NCDESTROY:   return NcDestroy(dialog, wParam, lParam);
    default:             return DefWindowProcA(dialog, msg, wParam, lParam);
    }
    // clang-format on
}

} // namespace

void RegisterDialogClass()
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    // DefDlgProcA is the class procedure, and DLGWINDOWEXTRA reserves the extra bytes that
    // ReadSlot checks before it reads DWLP_DLGPROC or DWLP_MSGRESULT.
    wc.lpfnWndProc = DefDlgProcA;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_DIALOG;
    RegisterSystemClass(wc);
}

} // namespace orva::user::dialogs

using namespace orva::user;
using namespace orva::user::dialogs;

LRESULT WINAPI DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (!CheckLiveWindow(hDlg))
        return 0;
    // The state is created on the first message so that later handlers find it. WM_NCDESTROY is
    // skipped so that a dying dialog does not get its state back.
    if (Msg != WM_NCDESTROY)
        StateOf(hDlg);
    if (auto proc = reinterpret_cast<DLGPROC>(ReadSlot(hDlg, DWLP_DLGPROC)))
    {
        const INT_PTR handled = proc(hDlg, Msg, wParam, lParam);
        // If the procedure destroyed the dialog, its raw return is passed back with no slot read.
        if (!IsWindow(hDlg))
            return handled;
        if (handled != 0)
        {
            if (AnswersDirectly(Msg))
                return handled;
            // A handled WM_NCDESTROY never reaches NcDestroy, so the state is dropped here
            // instead.
            if (Msg == WM_NCDESTROY)
                DropState(hDlg);
            return ReadSlot(hDlg, DWLP_MSGRESULT);
        }
    }
    // Reached when there is no dialog procedure or when it returned 0.
    return DialogDefault(hDlg, Msg, wParam, lParam);
}
