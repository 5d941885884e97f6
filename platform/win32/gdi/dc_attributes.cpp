// Device context attributes: colours, modes, text alignment, origins, and the
// device's capabilities and screen size.
#include "device_context.h"

#include "window_surface.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <utility>

namespace orva::gdi
{
namespace
{

int g_screenWidth = 1024;
int g_screenHeight = 768;

} // namespace

int ScreenWidth()
{
    return g_screenWidth;
}
int ScreenHeight()
{
    return g_screenHeight;
}

void SetScreenSize(int width, int height)
{
    if (width > 0 && height > 0)
    {
        g_screenWidth = width;
        g_screenHeight = height;
    }
}

} // namespace orva::gdi

using namespace orva::gdi;

int WINAPI GetDeviceCaps(HDC hdc, int index)
{
    if (CheckedDC(hdc) == nullptr)
        return 0;
    switch (index)
    {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZRES:
    case DESKTOPHORZRES:
        return ScreenWidth();
    case VERTRES:
    case DESKTOPVERTRES:
        return ScreenHeight();
    case HORZSIZE: // millimetres at 96 pixels per inch
        return ScreenWidth() * 254 / 960;
    case VERTSIZE:
        return ScreenHeight() * 254 / 960;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMCOLORS: // more than 8 bits per pixel
    case NUMBRUSHES:
    case NUMPENS:
        return -1;
    case NUMFONTS:
        return 0;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        return 51;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV;
    case SIZEPALETTE:
    case NUMRESERVED:
        return 0;
    case COLORRES:
        return 24;
    case VREFRESH:
        return 60;
    default:
        return 0;
    }
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return CLR_INVALID;
    return std::exchange(dc->state.bkColor, color & 0x00FFFFFF);
}

COLORREF WINAPI GetBkColor(HDC hdc)
{
    DeviceContext* dc = CheckedDC(hdc);
    return dc == nullptr ? CLR_INVALID : dc->state.bkColor;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return CLR_INVALID;
    return std::exchange(dc->state.textColor, color & 0x00FFFFFF);
}

COLORREF WINAPI GetTextColor(HDC hdc)
{
    DeviceContext* dc = CheckedDC(hdc);
    return dc == nullptr ? CLR_INVALID : dc->state.textColor;
}

int WINAPI SetBkMode(HDC hdc, int mode)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return 0;
    if (mode != OPAQUE && mode != TRANSPARENT)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return std::exchange(dc->state.bkMode, mode);
}

int WINAPI GetBkMode(HDC hdc)
{
    DeviceContext* dc = CheckedDC(hdc);
    return dc == nullptr ? 0 : dc->state.bkMode;
}

int WINAPI SetROP2(HDC hdc, int rop2)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return 0;
    if (rop2 < R2_BLACK || rop2 > R2_WHITE)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return std::exchange(dc->state.rop2, rop2);
}

int WINAPI GetROP2(HDC hdc)
{
    DeviceContext* dc = CheckedDC(hdc);
    return dc == nullptr ? 0 : dc->state.rop2;
}

UINT WINAPI SetTextAlign(HDC hdc, UINT align)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return GDI_ERROR;
    return std::exchange(dc->state.textAlign, align);
}

UINT WINAPI GetTextAlign(HDC hdc)
{
    DeviceContext* dc = CheckedDC(hdc);
    return dc == nullptr ? GDI_ERROR : dc->state.textAlign;
}

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return FALSE;
    if (lppt != nullptr)
        *lppt = dc->state.viewportOrg;
    dc->state.viewportOrg = POINT{x, y};
    return TRUE;
}

BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppoint)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr || lppoint == nullptr)
        return FALSE;
    *lppoint = dc->state.viewportOrg;
    return TRUE;
}

BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return FALSE;
    if (lppt != nullptr)
        *lppt = dc->state.viewportOrg;
    dc->state.viewportOrg.x += x;
    dc->state.viewportOrg.y += y;
    return TRUE;
}

BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return FALSE;
    if (lppt != nullptr)
        *lppt = dc->state.brushOrg;
    dc->state.brushOrg = POINT{x, y};
    return TRUE;
}
