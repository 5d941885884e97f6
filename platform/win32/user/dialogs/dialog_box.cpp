// Modal dialogs: DialogBoxIndirectParam and DialogBoxParam run the dialog's
// own message loop with the owner disabled; EndDialog ends it after the
// current message, or during WM_INITDIALOG before the box is ever shown. A
// WM_QUIT seen inside ends the box and is posted again for the loop outside.
// An invalid owner fails with 0, any other failure with -1.
#include "user/dialogs/dialogs.h"

#include "user/core/window_system.h"

#include "kernel/resource_bytes.h"
#include "kernel/winbase.h"
#include "winerror.h"

namespace orva::user::dialogs
{
namespace
{

bool Ended(HWND dialog)
{
    DialogState* state = FindState(dialog);
    return state == nullptr || state->ended;
}

void RunLoop(HWND dialog, HWND owner)
{
    const bool idleMessages = (GetWindowLongA(dialog, GWL_STYLE) & DS_NOIDLEMSG) == 0;
    MSG msg{};
    while (!Ended(dialog))
    {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (owner != nullptr && idleMessages)
                SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
            if (Ended(dialog))
                break;
        }
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0)
        {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1)
            break;
        if (!IsDialogMessageA(dialog, &msg))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

INT_PTR RunModal(HWND dialog, HWND owner)
{
    // A box ended during WM_INITDIALOG goes unseen, its owner never disabled.
    bool disabledOwner = false;
    if (!Ended(dialog))
    {
        // As documented: the box is shown whatever its template said, then the owner disabled.
        if (!IsWindowVisible(dialog))
            ShowWindow(dialog, SW_SHOWNORMAL);
        disabledOwner = owner != nullptr && EnableWindow(owner, FALSE) == FALSE;
        RunLoop(dialog, owner);
    }
    DialogState* state = FindState(dialog);
    const INT_PTR result = state != nullptr && state->ended ? state->result : 0;
    // The owner comes back before the box goes, so that it is the one activated.
    if (disabledOwner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

// An invalid owner fails with 0, not -1, as the documentation keeps it for
// compatibility with earlier versions of Windows.
bool IsValidOwner(HWND owner)
{
    if (owner == nullptr || owner == GetDesktopWindow() || IsWindow(owner))
        return true;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

HWND OwnerFor(HWND parent)
{
    if (parent == nullptr || parent == GetDesktopWindow())
        return nullptr;
    return GetAncestor(parent, GA_ROOT);
}

} // namespace

} // namespace orva::user::dialogs

using namespace orva::user;
using namespace orva::user::dialogs;

INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate,
                                       HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    if (!IsValidOwner(hWndParent))
        return 0;
    if (hDialogTemplate == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    const HWND owner = OwnerFor(hWndParent);
    HWND dialog =
        CreateFromTemplate(hInstance, orva::kernel::TemplateBytesAt(hInstance, hDialogTemplate),
                           owner, lpDialogFunc, dwInitParam, DialogRun::Modal);
    if (dialog == nullptr)
        return -1;
    return RunModal(dialog, owner);
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    if (!IsValidOwner(hWndParent))
        return 0;
    const std::span<const BYTE> bytes = NamedTemplateBytes(hInstance, lpTemplateName);
    if (bytes.empty())
        return -1;
    const HWND owner = OwnerFor(hWndParent);
    HWND dialog =
        CreateFromTemplate(hInstance, bytes, owner, lpDialogFunc, dwInitParam, DialogRun::Modal);
    if (dialog == nullptr)
        return -1;
    return RunModal(dialog, owner);
}

BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult)
{
    if (!CheckLiveWindow(hDlg))
        return FALSE;
    DialogState& state = StateOf(hDlg);
    state.ended = true;
    state.result = nResult;
    if (!state.modal)
    {
        // A modeless box is only hidden; its creator destroys it.
        ShowWindow(hDlg, SW_HIDE);
        return TRUE;
    }
    // Wakes the modal loop should it be waiting.
    PostMessageA(hDlg, WM_NULL, 0, 0);
    return TRUE;
}
