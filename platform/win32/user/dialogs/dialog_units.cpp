// Dialog units: the base units of a dialog's font, MapDialogRect and
// GetDialogBaseUnits. Four horizontal units make one average character width,
// eight vertical units one character height.
#include "user/dialogs/dialogs.h"

#include "user/core/window_system.h"

#include "gdi/font_face.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace orva::user::dialogs
{

int MulDivRounded(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = std::llabs(product);
    const std::int64_t divisor = std::llabs(static_cast<std::int64_t>(denominator));
    const std::int64_t quotient = (magnitude + divisor / 2) / divisor;
    if (quotient > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(negative ? -quotient : quotient);
}

namespace
{

SIZE KnownBaseUnits(const LOGFONTA& logfont)
{
    const gdi::KnownStrike known = gdi::KnownMetricsOf(logfont);
    return SIZE{(known.letterAdvances + 26) / 52, known.height};
}

} // namespace

SIZE BaseUnitsOf(HFONT font, const LOGFONTA* asked)
{
    HDC hdc = GetDC(nullptr);
    HGDIOBJ selected = font != nullptr ? font : GetStockObject(SYSTEM_FONT);
    HGDIOBJ old = hdc != nullptr ? SelectObject(hdc, selected) : nullptr;
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{};
    TEXTMETRICA metrics{};
    SIZE units{};
    if (hdc != nullptr && GetTextExtentPoint32A(hdc, kAlphabet, 52, &extent) &&
        GetTextMetricsA(hdc, &metrics))
    {
        // The average of the 52 letters, rounded to the nearest pixel.
        units.cx = (extent.cx + 26) / 52;
        units.cy = metrics.tmHeight;
    }
    if (old != nullptr)
        SelectObject(hdc, old);
    if (hdc != nullptr)
        ReleaseDC(nullptr, hdc);
    if (units.cx > 0 && units.cy > 0)
        return units;
    // No face to measure: the units the face would have given, so the layout holds.
    LOGFONTA logfont{};
    if (asked != nullptr)
        return KnownBaseUnits(*asked);
    if (GetObjectA(selected, sizeof logfont, &logfont) == sizeof logfont)
        return KnownBaseUnits(logfont);
    return SIZE{8, 16}; // the classic system font's
}

} // namespace orva::user::dialogs

using namespace orva::user;
using namespace orva::user::dialogs;

BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect)
{
    if (!CheckLiveWindow(hDlg))
        return FALSE;
    if (lpRect == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DialogState* state = FindState(hDlg);
    if (state == nullptr)
    {
        // Only the dialog manager's windows have dialog units.
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const SIZE u = state->baseUnits;
    lpRect->left = MulDivRounded(lpRect->left, u.cx, 4);
    lpRect->right = MulDivRounded(lpRect->right, u.cx, 4);
    lpRect->top = MulDivRounded(lpRect->top, u.cy, 8);
    lpRect->bottom = MulDivRounded(lpRect->bottom, u.cy, 8);
    return TRUE;
}

LONG WINAPI GetDialogBaseUnits()
{
    static const SIZE units = BaseUnitsOf(nullptr);
    return MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy));
}
