// GetWindowLongPtr and SetWindowLongPtr (window procedure, instance, owner,
// id, styles, user data, extra bytes) and the window text calls.
#include "user/core/window_classes.h"
#include "user/core/window_system.h"
#include "user/core/window_table.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <cstring>
#include <utility>

using namespace orva::user;

namespace
{

// Both the start and the end of the value must lie within the window's extra bytes. memcpy reads
// it whatever its alignment.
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

// The old value is read first, so a failed bounds check writes nothing.
template <class T> bool WriteExtra(Window& w, int index, T value, T& old)
{
    if (!ReadExtra(w, index, old))
        return false;
    std::memcpy(w.extra.data() + index, &value, sizeof(T));
    return true;
}

// The caller has already checked hwnd. The WM_STYLECHANGING handler may rewrite styleNew, and its
// value is what gets stored. The window is looked up again because the handler may destroy it;
// then nothing is stored or sent.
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
    // styleOld is reset so WM_STYLECHANGED reports the real previous style, even if the first
    // handler changed the struct.
    change.styleOld = old;
    SendMessageA(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(which),
                 reinterpret_cast<LPARAM>(&change));
    return old;
}

// SetWindowLongPtr at each index: the value stored, the previous one returned.

LONG_PTR ReplaceProc(Window& w, LONG_PTR value)
{
    // A null procedure is refused and the old one is kept.
    if (value == 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return reinterpret_cast<LONG_PTR>(std::exchange(w.proc, reinterpret_cast<WNDPROC>(value)));
}

LONG_PTR ReplaceInstance(Window& w, LONG_PTR value)
{
    return reinterpret_cast<LONG_PTR>(
        std::exchange(w.instance, reinterpret_cast<HINSTANCE>(value)));
}

// A top-level window's owner; a child's parent is not changed this way.
LONG_PTR ReplaceOwner(Window& w, LONG_PTR value)
{
    // For a child, the parent is returned and nothing is stored.
    if ((w.style & WS_CHILD) != 0)
        return reinterpret_cast<LONG_PTR>(w.parent);
    return reinterpret_cast<LONG_PTR>(std::exchange(w.owner, reinterpret_cast<HWND>(value)));
}

// A child's control id, a top-level window's menu.
LONG_PTR ReplaceIdOrMenu(Window& w, LONG_PTR value)
{
    if ((w.style & WS_CHILD) != 0)
        return std::exchange(w.id, value);
    return reinterpret_cast<LONG_PTR>(std::exchange(w.menu, reinterpret_cast<HMENU>(value)));
}

LONG_PTR ReplaceExtra(Window& w, int index, LONG_PTR value)
{
    LONG_PTR old = 0;
    return WriteExtra(w, index, value, old) ? old : 0;
}

} // namespace

// Indexes without a case of their own read a LONG_PTR from the extra bytes.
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
        // Styles are sign-extended through LONG, so a style with its top bit set, such as
        // WS_POPUP, comes back negative.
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
    switch (nIndex)
    {
    case GWLP_WNDPROC:
        return ReplaceProc(*w, dwNewLong);
    case GWLP_HINSTANCE:
        return ReplaceInstance(*w, dwNewLong);
    case GWLP_HWNDPARENT:
        return ReplaceOwner(*w, dwNewLong);
    case GWLP_ID:
        return ReplaceIdOrMenu(*w, dwNewLong);
    case GWLP_USERDATA:
        return std::exchange(w->userData, dwNewLong);
    case GWL_STYLE:
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(
            static_cast<LONG>(ChangeStyle(hWnd, nIndex, static_cast<DWORD>(dwNewLong))));
    default:
        return ReplaceExtra(*w, nIndex, dwNewLong);
    }
}

// Non-negative indexes read only a LONG, so four bytes at the end of the extra area are enough.
// Negative indexes go through GetWindowLongPtrA and are cut to 32 bits.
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

// The text is stored by the window procedure's WM_SETTEXT handler, and its nonzero result means
// success.
BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString)
{
    if (CheckedWindow(hWnd) == nullptr)
        return FALSE;
    return SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0;
}

int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount)
{
    // The buffer is emptied first, so even a failed call leaves an empty string.
    if (lpString != nullptr && nMaxCount > 0)
        lpString[0] = '\0';
    if (CheckedWindow(hWnd) == nullptr || lpString == nullptr || nMaxCount <= 0)
        return 0;
    // The WM_GETTEXT handler fills at most nMaxCount characters and returns the count it copied.
    return static_cast<int>(SendMessageA(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                         reinterpret_cast<LPARAM>(lpString)));
}

int WINAPI GetWindowTextLengthA(HWND hWnd)
{
    if (CheckedWindow(hWnd) == nullptr)
        return 0;
    return static_cast<int>(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
}
