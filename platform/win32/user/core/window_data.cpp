// GetWindowLongPtr and SetWindowLongPtr (window procedure, instance, owner,
// id, styles, user data, extra bytes) and the window text calls.
#include "user/core/window_classes.h"
#include "user/core/window_system.h"
#include "user/core/window_table.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <cstring>

using namespace orva::user;

namespace
{

template <class T> bool ReadExtra(const Window& w, int index, T& value)
{
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > w.extra.size())
    {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    std::memcpy(&value, w.extra.data() + index, sizeof(T));
    return true;
}

template <class T> bool WriteExtra(Window& w, int index, T value, T& old)
{
    if (!ReadExtra(w, index, old))
        return false;
    std::memcpy(w.extra.data() + index, &value, sizeof(T));
    return true;
}

DWORD ChangeStyle(HWND hwnd, int which, DWORD value)
{
    Window* w = LookUpWindow(hwnd);
    DWORD& slot = which == GWL_STYLE ? w->style : w->exStyle;
    STYLESTRUCT change{slot, value};
    const DWORD old = slot;
    SendMessageA(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(which),
                 reinterpret_cast<LPARAM>(&change));
    if ((w = LookUpWindow(hwnd)) == nullptr)
        return old;
    (which == GWL_STYLE ? w->style : w->exStyle) = change.styleNew;
    change.styleOld = old;
    SendMessageA(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(which),
                 reinterpret_cast<LPARAM>(&change));
    return old;
}

} // namespace

LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex)
{
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return 0;
    switch (nIndex)
    {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) != 0 ? w->parent : w->owner);
    case GWLP_ID:
        return (w->style & WS_CHILD) != 0 ? w->id : reinterpret_cast<LONG_PTR>(w->menu);
    case GWLP_USERDATA:
        return w->userData;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    default:
    {
        LONG_PTR value = 0;
        return ReadExtra(*w, nIndex, value) ? value : 0;
    }
    }
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return 0;
    LONG_PTR old = 0;
    switch (nIndex)
    {
    case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        if (dwNewLong == 0)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        w->proc = reinterpret_cast<WNDPROC>(dwNewLong);
        return old;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(dwNewLong);
        return old;
    case GWLP_HWNDPARENT:
        if ((w->style & WS_CHILD) != 0)
            return reinterpret_cast<LONG_PTR>(w->parent);
        old = reinterpret_cast<LONG_PTR>(w->owner);
        w->owner = reinterpret_cast<HWND>(dwNewLong);
        return old;
    case GWLP_ID:
        if ((w->style & WS_CHILD) != 0)
        {
            old = w->id;
            w->id = dwNewLong;
        }
        else
        {
            old = reinterpret_cast<LONG_PTR>(w->menu);
            w->menu = reinterpret_cast<HMENU>(dwNewLong);
        }
        return old;
    case GWLP_USERDATA:
        old = w->userData;
        w->userData = dwNewLong;
        return old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(
            static_cast<LONG>(ChangeStyle(hWnd, nIndex, static_cast<DWORD>(dwNewLong))));
    default:
        return WriteExtra(*w, nIndex, dwNewLong, old) ? old : 0;
    }
}

LONG WINAPI GetWindowLongA(HWND hWnd, int nIndex)
{
    if (nIndex >= 0)
    {
        Window* w = CheckedWindow(hWnd);
        LONG value = 0;
        return w != nullptr && ReadExtra(*w, nIndex, value) ? value : 0;
    }
    return static_cast<LONG>(GetWindowLongPtrA(hWnd, nIndex));
}

LONG WINAPI SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong)
{
    if (nIndex >= 0)
    {
        Window* w = CheckedWindow(hWnd);
        LONG old = 0;
        return w != nullptr && WriteExtra(*w, nIndex, dwNewLong, old) ? old : 0;
    }
    return static_cast<LONG>(SetWindowLongPtrA(hWnd, nIndex, dwNewLong));
}

namespace orva::user
{

std::string WindowTextOf(HWND hwnd)
{
    const Window* w = LookUpWindow(hwnd);
    return w != nullptr ? w->text : std::string();
}

} // namespace orva::user

BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString)
{
    if (CheckedWindow(hWnd) == nullptr)
        return FALSE;
    return SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0;
}

int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount)
{
    if (lpString != nullptr && nMaxCount > 0)
        lpString[0] = '\0';
    if (CheckedWindow(hWnd) == nullptr || lpString == nullptr || nMaxCount <= 0)
        return 0;
    return static_cast<int>(SendMessageA(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                         reinterpret_cast<LPARAM>(lpString)));
}

int WINAPI GetWindowTextLengthA(HWND hWnd)
{
    if (CheckedWindow(hWnd) == nullptr)
        return 0;
    return static_cast<int>(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
}
