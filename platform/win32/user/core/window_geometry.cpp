// Window and client rectangles, the classic frame thickness, and the mapping
// of points between windows and the screen.
#include "user/core/window_geometry.h"

#include "user/core/window_table.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>

namespace orva::user
{

// Only one of thick frame, dialog frame or border counts, in that order, and the edge styles add
// to it. The X metrics serve all four sides. Example: if SM_CXFRAME were 4 and SM_CYCAPTION 19, a
// thick-framed captioned window gets {4, 23, 4, 4}.
RECT FrameInsets(DWORD style, DWORD exStyle, bool menu)
{
    const bool thick = (style & WS_THICKFRAME) != 0;
    const bool dialogFrame = (exStyle & WS_EX_DLGMODALFRAME) != 0 || (style & WS_DLGFRAME) != 0;
    int frame = 0;
    if (thick)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if (dialogFrame)
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if ((style & WS_BORDER) != 0)
        frame = GetSystemMetrics(SM_CXBORDER);
    if ((exStyle & WS_EX_CLIENTEDGE) != 0)
        frame += GetSystemMetrics(SM_CXEDGE);
    if ((exStyle & WS_EX_STATICEDGE) != 0)
        frame += GetSystemMetrics(SM_CXBORDER);
    RECT insets{frame, frame, frame, frame};
    // Both bits of WS_CAPTION must be set, so WS_BORDER or WS_DLGFRAME alone adds no caption.
    if ((style & WS_CAPTION) == WS_CAPTION)
        insets.top +=
            GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) != 0 ? SM_CYSMCAPTION : SM_CYCAPTION);
    if (menu)
        insets.top += GetSystemMetrics(SM_CYMENU);
    return insets;
}

} // namespace orva::user

using namespace orva::user;

BOOL WINAPI AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    if (lpRect == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Grows the rectangle outward. Example: {0, 0, 200, 100} with insets {4, 23, 4, 4} becomes
    // {-4, -23, 204, 104}.
    const RECT insets = FrameInsets(dwStyle, dwExStyle, bMenu != FALSE);
    lpRect->left -= insets.left;
    lpRect->top -= insets.top;
    lpRect->right += insets.right;
    lpRect->bottom += insets.bottom;
    return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu)
{
    // An extended style of 0 means no edges and the normal caption height.
    return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

namespace
{

RECT ScreenRect()
{
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The screen position of a window's client origin; the desktop's is (0, 0).
bool ClientOrigin(HWND hwnd, POINT& origin)
{
    // Null and the desktop both map to the screen origin.
    if (hwnd == nullptr || hwnd == DesktopHandle())
    {
        origin = {0, 0};
        return true;
    }
    Window* w = CheckedWindow(hwnd);
    if (w == nullptr)
        return false;
    origin = ClientOriginOnScreen(*w);
    return true;
}

// What GetWindowRect and GetClientRect share: the desktop answers with the
// screen, a bad handle or a missing rectangle fails as documented. Returns the
// window whose rectangle is still to be filled in, or null when done.
Window* RectQuery(HWND hWnd, LPRECT lpRect, BOOL& result)
{
    result = FALSE;
    // For the desktop the result is TRUE only when a rectangle was given; a null pointer sets no
    // error here.
    if (hWnd == DesktopHandle())
    {
        if (lpRect != nullptr)
            *lpRect = ScreenRect();
        result = lpRect != nullptr;
        return nullptr;
    }
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return nullptr;
    // The handle is checked before the pointer, so a bad handle fails first.
    if (lpRect == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    result = TRUE;
    return w;
}

} // namespace

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    BOOL result;
    Window* w = RectQuery(hWnd, lpRect, result);
    if (w == nullptr)
        return result;
    const POINT origin = WindowOriginOnScreen(*w);
    *lpRect = {origin.x, origin.y, origin.x + Width(w->window), origin.y + Height(w->window)};
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect)
{
    BOOL result;
    Window* w = RectQuery(hWnd, lpRect, result);
    if (w == nullptr)
        return result;
    *lpRect = {0, 0, std::max(0, Width(w->client)), std::max(0, Height(w->client))};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    POINT origin;
    // Null is refused here, although ClientOrigin would take it as the desktop; MapWindowPoints
    // does accept it.
    if (hWnd == nullptr)
    {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A null point fails after the handle check, with no error set here.
    if (!ClientOrigin(hWnd, origin) || lpPoint == nullptr)
        return FALSE;
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    POINT origin;
    if (hWnd == nullptr)
    {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!ClientOrigin(hWnd, origin) || lpPoint == nullptr)
        return FALSE;
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}

int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints)
{
    POINT from, to;
    if (!ClientOrigin(hWndFrom, from) || !ClientOrigin(hWndTo, to))
        return 0;
    // The offset is the source origin minus the target origin. Example: origins (100, 50) and (30,
    // 20) give (70, 30), so the point (5, 5) becomes (75, 35).
    const int dx = from.x - to.x;
    const int dy = from.y - to.y;
    // With no array the offset is still computed and returned.
    if (lpPoints != nullptr)
        for (UINT i = 0; i < cPoints; ++i)
        {
            lpPoints[i].x += dx;
            lpPoints[i].y += dy;
        }
    // Cleared so that a zero return, meaning no offset, can be told from failure.
    SetLastError(ERROR_SUCCESS);
    // dx goes in the low word and dy in the high word, each cut to 16 bits; -3 becomes 0xFFFD.
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}
