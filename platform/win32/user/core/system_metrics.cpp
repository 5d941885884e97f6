// System metrics in the classic "Windows Standard" scheme at 96 dpi, the
// clock, the double-click time, cursors, beeps and the absent help viewer.
#include "user/winuser.h"

#include "host/host.h"

#include "kernel/winbase.h"
#include "winerror.h"

namespace
{

UINT g_doubleClickTime = 500;
HCURSOR g_cursor = nullptr;

int ScreenWidth()
{
    return orva::host::ActiveHost().ScreenSize().width;
}

int ScreenHeight()
{
    return orva::host::ActiveHost().ScreenSize().height;
}

} // namespace

int WINAPI GetSystemMetrics(int nIndex)
{
    switch (nIndex)
    {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
        return ScreenWidth();
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return ScreenHeight();
    case SM_CYFULLSCREEN:
        return ScreenHeight() - 19;
    case SM_CXMAXIMIZED:
        return ScreenWidth() + 8;
    case SM_CYMAXIMIZED:
        return ScreenHeight() + 8;
    case SM_CXMAXTRACK:
        return ScreenWidth() + 12;
    case SM_CYMAXTRACK:
        return ScreenHeight() + 12;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CYCAPTION:
    case SM_CYMENU:
        return 19; // an 18-pixel bar and the line beneath it
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return 18;
    case SM_CYSMCAPTION:
        return 15;
    case SM_CXSMSIZE:
        return 12;
    case SM_CYSMSIZE:
        return 14;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_CXMINSPACING:
    case SM_CXMINIMIZED:
        return 160;
    case SM_CYMINSPACING:
    case SM_CYMINIMIZED:
        return 24;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
    case SM_SAMEDISPLAYFORMAT:
        return 1;
    case SM_ARRANGE:
        return 8; // ARW_HIDE: minimized windows are hidden
    default:
        return 0;
    }
}

DWORD WINAPI GetTickCount()
{
    return orva::host::ActiveHost().Milliseconds();
}

UINT WINAPI GetDoubleClickTime()
{
    return g_doubleClickTime;
}

BOOL WINAPI SetDoubleClickTime(UINT uInterval)
{
    g_doubleClickTime = uInterval == 0 ? 500 : uInterval;
    return TRUE;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName)
{
    // Only the system's shared cursors exist; the host draws its own pointer.
    const auto id = reinterpret_cast<ULONG_PTR>(lpCursorName);
    if (hInstance == nullptr && IS_INTRESOURCE(lpCursorName) && id >= 32512 && id <= 32651)
        return reinterpret_cast<HCURSOR>(static_cast<ULONG_PTR>(0x7F000000u) | id);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HCURSOR WINAPI SetCursor(HCURSOR hCursor)
{
    HCURSOR previous = g_cursor;
    g_cursor = hCursor;
    return previous;
}

HCURSOR WINAPI GetCursor()
{
    return g_cursor;
}

BOOL WINAPI MessageBeep(UINT)
{
    return TRUE;
}

BOOL WINAPI WinHelpA(HWND, LPCSTR, UINT, ULONG_PTR)
{
    return FALSE;
}
