// The calls that reach a dialog's controls by id: SendDlgItemMessage, the
// item text and number calls, and the check state of buttons.
#include "user/dialogs/dialogs.h"

#include "user/core/window_system.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

using namespace orva::user;
using namespace orva::user::dialogs;

LRESULT WINAPI SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                   LPARAM lParam)
{
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    return control != nullptr ? SendMessageA(control, Msg, wParam, lParam) : 0;
}

BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString)
{
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    return control != nullptr && SetWindowTextA(control, lpString);
}

UINT WINAPI GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax)
{
    // The buffer is emptied before anything else, so a missing control or a failed read leaves an
    // empty string rather than old text. This is skipped for a null buffer or a non-positive
    // cchMax.
    if (lpString != nullptr && cchMax > 0)
        lpString[0] = '\0';
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    if (control == nullptr)
        return 0;
    return static_cast<UINT>(GetWindowTextA(control, lpString, cchMax));
}

BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned)
{
    // When signed, the bits of uValue are read as an int, so 4294967295 is written as "-1". When
    // unsigned, it is written as "4294967295".
    const std::string text =
        bSigned ? std::to_string(static_cast<int>(uValue)) : std::to_string(uValue);
    return SetDlgItemTextA(hDlg, nIDDlgItem, text.c_str());
}

UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned)
{
    if (lpTranslated != nullptr)
        *lpTranslated = FALSE;
    char buffer[64];
    // A read of zero characters fails the call only when the control is missing. An existing empty
    // control goes on with the "" that GetDlgItemTextA wrote first, and is then rejected at the
    // digit check.
    if (GetDlgItemTextA(hDlg, nIDDlgItem, buffer, sizeof buffer) == 0 &&
        GetDlgItem(hDlg, nIDDlgItem) == nullptr)
        return 0;
    // Leading and trailing spaces are allowed; anything else is not a number.
    const char* p = buffer;
    // Only the space character is skipped here, so a leading tab makes the text not a number.
    while (*p == ' ')
        ++p;
    const bool negative = *p == '-';
    if (negative && !bSigned)
        return 0;
    const char* digits = negative ? p + 1 : p;
    // A digit must follow the optional sign at once, so "+5", "- 5" and all-space text return 0.
    // It also stops strtoull from skipping whitespace or reading a sign of its own.
    if (*digits < '0' || *digits > '9')
        return 0;
    char* end = nullptr;
    // errno is cleared so that ERANGE can only come from this strtoull call.
    errno = 0;
    const unsigned long long magnitude = std::strtoull(digits, &end, 10);
    while (*end == ' ')
        ++end;
    // Trailing text such as "12ab" is rejected, and so is a magnitude too large for unsigned long
    // long.
    if (*end != '\0' || errno == ERANGE)
        return 0;
    long long value =
        negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    // The signed range is that of int, so "-2147483648" passes and "2147483648" returns 0.
    // Unsigned text must fit UINT, so "4294967296" returns 0.
    if (bSigned
            ? (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            : magnitude > std::numeric_limits<UINT>::max())
        return 0;
    if (lpTranslated != nullptr)
        *lpTranslated = TRUE;
    // A signed result is returned as the bits of the int, so "-1" gives 0xFFFFFFFF. Callers tell
    // it apart from a failure through lpTranslated.
    return bSigned ? static_cast<UINT>(static_cast<int>(value)) : static_cast<UINT>(magnitude);
}

BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck)
{
    HWND button = GetDlgItem(hDlg, nIDButton);
    if (button == nullptr)
        return FALSE;
    // TRUE whenever the button exists; whatever BM_SETCHECK answers is ignored.
    SendMessageA(button, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton)
{
    HWND button = GetDlgItem(hDlg, nIDButton);
    if (button == nullptr)
        return 0;
    return static_cast<UINT>(SendMessageA(button, BM_GETCHECK, 0, 0));
}

BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    // Every direct child whose id lies in the inclusive range is checked or unchecked. The
    // children are walked one by one, not looked up by id, and controls outside the range are left
    // alone. If nIDCheckButton is outside the range, every button in it ends up unchecked. TRUE
    // comes back even when nothing matched.
    if (!CheckLiveWindow(hDlg))
        return FALSE;
    for (HWND button : ControlsOf(hDlg))
    {
        const int id = GetDlgCtrlID(button);
        if (id >= nIDFirstButton && id <= nIDLastButton)
            SendMessageA(button, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED,
                         0);
    }
    return TRUE;
}
