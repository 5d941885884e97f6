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

// A metric that follows the screen: its width or height, and pixels beyond it.
struct ScreenMetric
{
    int index;
    bool vertical;
    int beyond;
};

// Width and height side by side. Full screen is less a caption; a maximized
// window has its sizing frame past each edge.
// clang-format off
constexpr ScreenMetric kScreenMetrics[] = {
    {SM_CXSCREEN, false, 0},        {SM_CYSCREEN, true, 0},
    {SM_CXVIRTUALSCREEN, false, 0}, {SM_CYVIRTUALSCREEN, true, 0},
    {SM_CXFULLSCREEN, false, 0},    {SM_CYFULLSCREEN, true, -19},
    {SM_CXMAXIMIZED, false, 8},     {SM_CYMAXIMIZED, true, 8},
    {SM_CXMAXTRACK, false, 12},     {SM_CYMAXTRACK, true, 12},
};
// clang-format on

struct FixedMetric
{
    int index;
    int value;
};

constexpr FixedMetric kFixedMetrics[] = {
    {SM_CXVSCROLL, 16},
    {SM_CYHSCROLL, 16},
    {SM_CYVSCROLL, 16},
    {SM_CXHSCROLL, 16},
    {SM_CYVTHUMB, 16},
    {SM_CXHTHUMB, 16},
    {SM_CYCAPTION, 19}, // an 18-pixel bar and the line beneath it
    {SM_CYMENU, 19},
    {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},
    {SM_CXDLGFRAME, 3},
    {SM_CYDLGFRAME, 3},
    {SM_CXFRAME, 4},
    {SM_CYFRAME, 4},
    {SM_CXEDGE, 2},
    {SM_CYEDGE, 2},
    {SM_CXICON, 32},
    {SM_CYICON, 32},
    {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},
    {SM_CXSMICON, 16},
    {SM_CYSMICON, 16},
    {SM_CXSIZE, 18},
    {SM_CYSIZE, 18},
    {SM_CXMENUSIZE, 18},
    {SM_CYMENUSIZE, 18},
    {SM_CYSMCAPTION, 15},
    {SM_CXSMSIZE, 12},
    {SM_CYSMSIZE, 14},
    {SM_CXMIN, 112},
    {SM_CXMINTRACK, 112},
    {SM_CYMIN, 27},
    {SM_CYMINTRACK, 27},
    {SM_CXDOUBLECLK, 4},
    {SM_CYDOUBLECLK, 4},
    {SM_CXDRAG, 4},
    {SM_CYDRAG, 4},
    {SM_CXICONSPACING, 75},
    {SM_CYICONSPACING, 75},
    {SM_CXMINSPACING, 160},
    {SM_CXMINIMIZED, 160},
    {SM_CYMINSPACING, 24},
    {SM_CYMINIMIZED, 24},
    {SM_CXMENUCHECK, 13},
    {SM_CYMENUCHECK, 13},
    {SM_CMOUSEBUTTONS, 3},
    {SM_MOUSEPRESENT, 1},
    {SM_MOUSEWHEELPRESENT, 1},
    {SM_CMONITORS, 1},
    {SM_SAMEDISPLAYFORMAT, 1},
    {SM_ARRANGE, 8}, // ARW_HIDE: minimized windows are hidden
};

} // namespace

int WINAPI GetSystemMetrics(int nIndex)
{
    for (const ScreenMetric& metric : kScreenMetrics)
    {
        if (metric.index == nIndex)
        {
            const auto screen = orva::host::ActiveHost().ScreenSize();
            return (metric.vertical ? screen.height : screen.width) + metric.beyond;
        }
    }
    for (const FixedMetric& metric : kFixedMetrics)
    {
        if (metric.index == nIndex)
            return metric.value;
    }
    return 0;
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
