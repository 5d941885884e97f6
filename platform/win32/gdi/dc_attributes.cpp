// Device context attributes: colours, modes, text alignment, origins, and the
// device's capabilities and screen size.
#include "device_context.h"

#include "window_surface.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <type_traits>
#include <utility>

namespace orva::gdi
{
namespace
{

// Screen size in pixels, read by GetDeviceCaps for the resolution and millimetre capabilities;
// only SetScreenSize changes it.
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

// Both sizes must be positive or neither is stored, so a call such as (0, 600) leaves the old
// width and height in place.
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

namespace
{

// A capability that follows the screen: its width or height, times a ratio.
struct ScreenCap
{
    // The GetDeviceCaps index this entry answers.
    int index;
    // True to scale the screen height, false the width.
    bool vertical;
    // The result is size * times / per, multiplied before dividing: HORZSIZE at 1024 pixels gives
    // 1024 * 254 / 960 = 271, and VERTSIZE at 768 gives 195072 / 960 = 203 after integer division.
    int times;
    int per;
};

// Width and height side by side; the sizes are millimetres at 96 pixels per inch.
// clang-format off
constexpr ScreenCap kScreenCaps[] = {
    {HORZRES, false, 1, 1},        {VERTRES, true, 1, 1},
    {DESKTOPHORZRES, false, 1, 1}, {DESKTOPVERTRES, true, 1, 1},
    {HORZSIZE, false, 254, 960},   {VERTSIZE, true, 254, 960},
};
// clang-format on

struct FixedCap
{
    // The GetDeviceCaps index this entry answers with a constant.
    int index;
    int value;
};

// Capabilities that do not depend on the screen size.
constexpr FixedCap kFixedCaps[] = {
    {DRIVERVERSION, 0x4000},
    {TECHNOLOGY, DT_RASDISPLAY},
    {BITSPIXEL, 32},
    {PLANES, 1},
    {NUMCOLORS, -1}, // more than 8 bits per pixel
    {NUMBRUSHES, -1},
    {NUMPENS, -1},
    {NUMFONTS, 0},
    {LOGPIXELSX, 96},
    {LOGPIXELSY, 96},
    {ASPECTX, 36},
    {ASPECTY, 36},
    {ASPECTXY, 51},
    {RASTERCAPS, RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV},
    {SIZEPALETTE, 0},
    {NUMRESERVED, 0},
    {COLORRES, 24},
    {VREFRESH, 60},
};

} // namespace

// Looks in the screen-dependent table first, then in the fixed one. An index in neither table
// gives 0. A bad DC also gives 0, with ERROR_INVALID_HANDLE set by CheckedDC.
int WINAPI GetDeviceCaps(HDC hdc, int index)
{
    if (CheckedDC(hdc) == nullptr)
        return 0;
    for (const ScreenCap& cap : kScreenCaps)
    {
        if (cap.index == index)
            return (cap.vertical ? ScreenHeight() : ScreenWidth()) * cap.times / cap.per;
    }
    for (const FixedCap& cap : kFixedCaps)
    {
        if (cap.index == index)
            return cap.value;
    }
    return 0;
}

namespace
{

// Sets one of the DC's attributes and returns the value it had; `failure` for
// a bad DC, or with ERROR_INVALID_PARAMETER for a value it cannot take.
template <class T>
T Exchange(HDC hdc, T DcState::*attribute, std::type_identity_t<T> value,
           std::type_identity_t<T> failure, bool valid = true)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return failure;
    if (!valid)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return failure;
    }
    // Stores the new value and returns the one it replaces.
    return std::exchange(dc->state.*attribute, value);
}

template <class T> T Read(HDC hdc, T DcState::*attribute, std::type_identity_t<T> failure)
{
    DeviceContext* dc = CheckedDC(hdc);
    return dc == nullptr ? failure : dc->state.*attribute;
}

} // namespace

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color)
{
    // Only the low 24 bits are kept, so 0x01FF0000 is stored as 0x00FF0000. The return value is
    // the previous colour.
    return Exchange(hdc, &DcState::bkColor, color & 0x00FFFFFF, CLR_INVALID);
}

COLORREF WINAPI GetBkColor(HDC hdc)
{
    return Read(hdc, &DcState::bkColor, CLR_INVALID);
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color)
{
    return Exchange(hdc, &DcState::textColor, color & 0x00FFFFFF, CLR_INVALID);
}

COLORREF WINAPI GetTextColor(HDC hdc)
{
    return Read(hdc, &DcState::textColor, CLR_INVALID);
}

int WINAPI SetBkMode(HDC hdc, int mode)
{
    // Any mode other than OPAQUE or TRANSPARENT leaves the state unchanged and returns 0.
    return Exchange(hdc, &DcState::bkMode, mode, 0, mode == OPAQUE || mode == TRANSPARENT);
}

int WINAPI GetBkMode(HDC hdc)
{
    return Read(hdc, &DcState::bkMode, 0);
}

int WINAPI SetROP2(HDC hdc, int rop2)
{
    // Accepted range is R2_BLACK through R2_WHITE inclusive.
    return Exchange(hdc, &DcState::rop2, rop2, 0, rop2 >= R2_BLACK && rop2 <= R2_WHITE);
}

int WINAPI GetROP2(HDC hdc)
{
    return Read(hdc, &DcState::rop2, 0);
}

UINT WINAPI SetTextAlign(HDC hdc, UINT align)
{
    // Any alignment value is stored as given, with no check.
    return Exchange(hdc, &DcState::textAlign, align, GDI_ERROR);
}

UINT WINAPI GetTextAlign(HDC hdc)
{
    return Read(hdc, &DcState::textAlign, GDI_ERROR);
}

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    // Later logical-to-device conversions go through DeviceOffset, which adds this origin. Clip
    // rectangles already set are kept in surface pixels and do not move.
    return MoveDcPoint(hdc, &DcState::viewportOrg, lppt, [x, y](POINT) { return POINT{x, y}; });
}

BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppoint)
{
    DeviceContext* dc = CheckedDC(hdc);
    // A null output pointer fails without setting an error code.
    if (dc == nullptr || lppoint == nullptr)
        return FALSE;
    *lppoint = dc->state.viewportOrg;
    return TRUE;
}

BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return MoveDcPoint(hdc, &DcState::viewportOrg, lppt,
                       [x, y](POINT p) {
                           // Adds to the current origin: (10, 5) offset by (-3, 2) becomes (7, 7).
                           return POINT{p.x + x, p.y + y};
                       });
}

BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return MoveDcPoint(hdc, &DcState::brushOrg, lppt, [x, y](POINT) { return POINT{x, y}; });
}
