// The dialog's keyboard interface: IsDialogMessage (Tab and Shift+Tab between
// tab stops, arrow keys within a group, Enter for the default push button,
// Escape for IDCANCEL), GetNextDlgTabItem, GetNextDlgGroupItem, and moving the
// focus with the default push button's look following it.
#include "user/dialogs/dialogs.h"

#include "user/core/window_system.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <vector>

namespace orva::user::dialogs
{
namespace
{

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

// Visible by its own style (the dialog itself may still be hidden) and enabled.
bool Usable(HWND control)
{
    const DWORD style = StyleOf(control);
    return (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

// The dialog's direct child that holds `hwnd`, or null.
HWND ControlHolding(HWND dialog, HWND hwnd)
{
    for (HWND at = hwnd; IsLiveWindow(at) && (StyleOf(at) & WS_CHILD) != 0; at = GetParent(at))
        if (GetParent(at) == dialog)
            return at;
    return nullptr;
}

std::ptrdiff_t IndexOf(const std::vector<HWND>& list, HWND hwnd)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == hwnd)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

UINT DialogCode(HWND control, WPARAM key = 0, const MSG* msg = nullptr)
{
    return static_cast<UINT>(
        SendMessageA(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg)));
}

bool IsPushButton(UINT code)
{
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void SetPushStyle(HWND button, bool makeDefault)
{
    const DWORD style = StyleOf(button) & 0xFFF0u;
    SendMessageA(button, BM_SETSTYLE, style | (makeDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                 TRUE);
}

bool ShiftDown()
{
    return GetKeyState(VK_SHIFT) < 0;
}

void Command(HWND dialog, int id, HWND control)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

// Enter: the focused push button, else the default id, else IDOK.
void PressDefault(HWND dialog, HWND focus, UINT code)
{
    int id = IDOK;
    HWND button = nullptr;
    if (focus != nullptr && focus != dialog && IsPushButton(code))
    {
        button = focus;
        id = GetDlgCtrlID(focus);
    }
    else
    {
        const auto answer = static_cast<DWORD>(SendMessageA(dialog, DM_GETDEFID, 0, 0));
        if (HIWORD(answer) == DC_HASDEFID)
            id = LOWORD(answer);
        button = GetDlgItem(dialog, id);
    }
    if (button != nullptr && !IsWindowEnabled(button))
    {
        MessageBeep(0);
        return;
    }
    Command(dialog, id, button);
}

void Cancel(HWND dialog)
{
    HWND button = GetDlgItem(dialog, IDCANCEL);
    if (button != nullptr && !IsWindowEnabled(button))
    {
        MessageBeep(0);
        return;
    }
    Command(dialog, IDCANCEL, button);
}

// Arrow keys: the next control of the group that can take the focus.
void MoveInGroup(HWND dialog, HWND focus, bool previous)
{
    HWND from = ControlHolding(dialog, focus);
    if (from == nullptr)
        return;
    HWND next = from;
    for (std::size_t guard = ControlsOf(dialog).size(); guard > 0; --guard)
    {
        next = GetNextDlgGroupItem(dialog, next, previous ? TRUE : FALSE);
        if (next == nullptr || next == from)
            return;
        if ((DialogCode(next) & DLGC_STATIC) == 0)
        {
            SetDialogFocus(dialog, next);
            return;
        }
    }
}

// A key for the keyboard interface: Tab, the arrows, Enter and Escape, unless
// the control it is for asks for it. False leaves it to that control.
bool NavigationKey(HWND dialog, const MSG& msg)
{
    const HWND target = msg.hwnd;
    const UINT code = DialogCode(target, msg.wParam, &msg);
    if ((code & DLGC_WANTMESSAGE) != 0 || !IsWindow(dialog))
        return false;
    switch (msg.wParam)
    {
    case VK_TAB:
        if ((code & DLGC_WANTTAB) != 0)
            return false;
        SendMessageA(dialog, WM_NEXTDLGCTL, ShiftDown() ? 1 : 0, 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if ((code & DLGC_WANTARROWS) != 0)
            return false;
        MoveInGroup(dialog, target, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        return true;
    case VK_RETURN:
        PressDefault(dialog, target, code);
        return true;
    case VK_ESCAPE:
        Cancel(dialog);
        return true;
    default:
        return false;
    }
}

// The characters of the keys NavigationKey takes, which would only beep in
// the control; true when the message is to be dropped.
bool NavigationChar(HWND dialog, const MSG& msg)
{
    const UINT code = DialogCode(msg.hwnd, msg.wParam, &msg);
    if ((code & (DLGC_WANTMESSAGE | DLGC_WANTCHARS)) != 0 || !IsWindow(dialog))
        return false;
    return (msg.wParam == '\t' && (code & DLGC_WANTTAB) == 0) || msg.wParam == '\r' ||
           msg.wParam == 0x1B;
}

} // namespace

std::vector<HWND> ControlsOf(HWND dialog)
{
    std::vector<HWND> list;
    if (IsLiveWindow(dialog))
        for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
            list.push_back(c);
    return list;
}

HWND FirstFocusControl(HWND dialog)
{
    return GetNextDlgTabItem(dialog, nullptr, FALSE);
}

void SetDialogFocus(HWND dialog, HWND control)
{
    if (control == nullptr || !IsWindow(control))
        return;
    SetFocus(control);
    if (GetFocus() == control)
        ControlGotFocus(control);
    else if (FindState(dialog) != nullptr)
        StateOf(dialog).savedFocus = control;
}

void ControlGotFocus(HWND control)
{
    HWND dialog = DialogOfControl(control);
    if (dialog == nullptr)
        return;
    StateOf(dialog).savedFocus = control;
    UpdateDefaultLook(dialog, control);
}

void UpdateDefaultLook(HWND dialog, HWND focus, bool force)
{
    DialogState* state = FindState(dialog);
    if (state == nullptr || (!force && state->lookFollows == focus))
        return;
    state->lookFollows = focus;
    HWND target = nullptr;
    HWND held = ControlHolding(dialog, focus);
    if (held != nullptr && held == focus && IsPushButton(DialogCode(held)))
        target = held;
    else if (state->defaultId != 0)
        for (HWND c : ControlsOf(dialog))
            if (GetDlgCtrlID(c) == state->defaultId)
            {
                target = c;
                break;
            }
    for (HWND c : ControlsOf(dialog))
    {
        if (!IsWindow(c))
            continue;
        const UINT code = DialogCode(c);
        if (c == target && (code & DLGC_UNDEFPUSHBUTTON) != 0)
            SetPushStyle(c, true);
        else if (c != target && (code & DLGC_DEFPUSHBUTTON) != 0)
            SetPushStyle(c, false);
    }
}

} // namespace orva::user::dialogs

using namespace orva::user;
using namespace orva::user::dialogs;

namespace
{

// Where a walk through the dialog's controls starts: the dialog's own control
// that holds hCtl (hCtl may be inside it). Fails as documented for a window
// that is not in the dialog.
bool StartAt(HWND hDlg, const std::vector<HWND>& controls, HWND& hCtl, std::ptrdiff_t& at)
{
    HWND held = ControlHolding(hDlg, hCtl);
    if (held == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    hCtl = held;
    at = IndexOf(controls, held);
    return true;
}

} // namespace

HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    if (!CheckLiveWindow(hDlg))
        return nullptr;
    const std::vector<HWND> controls = ControlsOf(hDlg);
    const auto n = static_cast<std::ptrdiff_t>(controls.size());
    if (n == 0)
        return nullptr;
    std::ptrdiff_t at = bPrevious ? n : -1;
    if (hCtl != nullptr && !StartAt(hDlg, controls, hCtl, at))
        return nullptr;
    const std::ptrdiff_t step = bPrevious ? -1 : 1;
    for (std::ptrdiff_t k = 1; k <= n; ++k)
    {
        HWND c = controls[static_cast<std::size_t>(((at + step * k) % n + n) % n)];
        if (c == hCtl)
            break;
        if ((StyleOf(c) & WS_TABSTOP) != 0 && Usable(c))
            return c;
    }
    return hCtl;
}

HWND WINAPI GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    if (!CheckLiveWindow(hDlg))
        return nullptr;
    const std::vector<HWND> controls = ControlsOf(hDlg);
    const auto n = static_cast<std::ptrdiff_t>(controls.size());
    if (n == 0)
        return nullptr;
    std::ptrdiff_t at = bPrevious ? n - 1 : 0;
    if (hCtl == nullptr)
        hCtl = controls[static_cast<std::size_t>(at)];
    else if (!StartAt(hDlg, controls, hCtl, at))
        return nullptr;
    // The group runs from a WS_GROUP control up to the next one.
    std::ptrdiff_t first = at;
    while (first > 0 && (StyleOf(controls[static_cast<std::size_t>(first)]) & WS_GROUP) == 0)
        --first;
    std::ptrdiff_t end = at + 1;
    while (end < n && (StyleOf(controls[static_cast<std::size_t>(end)]) & WS_GROUP) == 0)
        ++end;
    const std::ptrdiff_t size = end - first;
    const std::ptrdiff_t step = bPrevious ? -1 : 1;
    for (std::ptrdiff_t k = 1; k < size; ++k)
    {
        const std::ptrdiff_t i = first + (((at - first) + step * k) % size + size) % size;
        HWND c = controls[static_cast<std::size_t>(i)];
        if (Usable(c))
            return c;
    }
    return hCtl;
}

BOOL WINAPI IsDialogMessageA(HWND hDlg, LPMSG lpMsg)
{
    if (lpMsg == nullptr || !IsLiveWindow(hDlg))
        return FALSE;
    if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd))
        return FALSE;
    const bool taken = (lpMsg->message == WM_KEYDOWN && NavigationKey(hDlg, *lpMsg)) ||
                       (lpMsg->message == WM_CHAR && NavigationChar(hDlg, *lpMsg));
    if (taken)
        return TRUE;
    TranslateMessage(lpMsg);
    DispatchMessageA(lpMsg);
    return TRUE;
}
