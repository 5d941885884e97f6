// Device contexts: creation, the objects selected into them, saved states,
// colours and modes, the device's capabilities and clipping.
#include "device_context.h"

#include "live_objects.h"
#include "window_surface.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <algorithm>
#include <utility>

namespace orva::gdi
{
namespace
{

int g_screenWidth = 1024;
int g_screenHeight = 768;

void RetainState(HDC owner, const DcState& s)
{
    Retain(owner, s.bitmap);
    Retain(owner, s.brush);
    Retain(owner, s.pen);
    Retain(owner, s.font);
}

void ReleaseState(const DcState& s)
{
    Release(s.bitmap);
    Release(s.brush);
    Release(s.pen);
    Release(s.font);
}

// Points the DC at the bitmap its state or surface names, after either changed.
void FollowTarget(DeviceContext& dc)
{
    dc.target = FindBitmap(dc.memory ? static_cast<const void*>(dc.state.bitmap) : dc.surface);
}

int ClipResult(DeviceContext& dc)
{
    const auto& rects = ClipRects(dc);
    if (rects.empty())
        return NULLREGION;
    return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The program's clip rectangles, or the whole surface when it has set none.
std::vector<RECT> CurrentProgramClip(DeviceContext& dc)
{
    if (dc.state.clip)
        return *dc.state.clip;
    Bitmap* target = TargetOf(dc);
    if (target == nullptr)
        return {};
    return {RECT{0, 0, target->width, target->height}};
}

RECT ToDeviceRect(const DeviceContext& dc, int left, int top, int right, int bottom)
{
    POINT o = DeviceOffset(dc);
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return RECT{left + o.x, top + o.y, right + o.x, bottom + o.y};
}

} // namespace

DeviceContext* CheckedDC(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    if (dc == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

const std::vector<RECT>& ClipRects(DeviceContext& dc)
{
    static thread_local std::vector<RECT> rects;
    static thread_local std::vector<RECT> next;
    rects.clear();
    Bitmap* target = TargetOf(dc);
    if (target == nullptr)
        return rects;
    RECT bounds{0, 0, target->width, target->height};
    if (dc.systemClip)
    {
        for (const RECT& r : *dc.systemClip)
            if (RECT c = Intersect(r, bounds); !Empty(c))
                rects.push_back(c);
    }
    else
    {
        rects.push_back(bounds);
    }
    if (dc.state.clip)
    {
        next.clear();
        for (const RECT& a : rects)
            for (const RECT& b : *dc.state.clip)
                if (RECT c = Intersect(a, b); !Empty(c))
                    next.push_back(c);
        rects.swap(next);
    }
    return rects;
}

bool InsideClip(DeviceContext& dc, POINT p)
{
    const std::vector<RECT>& clips = ClipRects(dc);
    return std::any_of(clips.begin(), clips.end(), [p](const RECT& r) { return Contains(r, p); });
}

void Retain(HDC owner, const void* handle)
{
    GdiObject* object = FindObject(handle);
    if (object == nullptr)
        return;
    ++object->selections;
    if (object->kind == ObjectKind::Bitmap && !object->stock)
        static_cast<Bitmap*>(object)->selectedInto = owner;
}

void Release(const void* handle)
{
    GdiObject* object = FindObject(handle);
    if (object == nullptr || object->selections == 0)
        return;
    if (--object->selections == 0 && object->kind == ObjectKind::Bitmap)
        static_cast<Bitmap*>(object)->selectedInto = nullptr;
}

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

LiveObjects CountLiveObjects()
{
    LiveObjects n;
    n.dcs = CountObjects(ObjectKind::DeviceContext);
    n.bitmaps = CountObjects(ObjectKind::Bitmap);
    n.brushes = CountObjects(ObjectKind::Brush);
    n.pens = CountObjects(ObjectKind::Pen);
    n.fonts = CountObjects(ObjectKind::Font);
    n.icons = CountObjects(ObjectKind::Icon);
    n.refusedDeletes = RefusedDeletes();
    return n;
}

namespace
{

HDC NewDC(std::unique_ptr<DeviceContext> dc)
{
    DcState initial = dc->state;
    HDC hdc = static_cast<HDC>(AddObject(std::move(dc)));
    if (hdc == nullptr)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    RetainState(hdc, initial);
    return hdc;
}

} // namespace

HDC CreateSurfaceDC(HBITMAP surface, POINT origin, std::span<const RECT> clip)
{
    Bitmap* bitmap = FindBitmap(surface);
    if (bitmap == nullptr || bitmap->mono || bitmap->selectedInto != nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = false;
    dc->surface = surface;
    dc->deviceOrigin = origin;
    if (!clip.empty())
        dc->systemClip = std::vector<RECT>(clip.begin(), clip.end());
    dc->state.brush = static_cast<HBRUSH>(Stock(WHITE_BRUSH));
    dc->state.pen = static_cast<HPEN>(Stock(BLACK_PEN));
    dc->state.font = static_cast<HFONT>(Stock(SYSTEM_FONT));
    FollowTarget(*dc);
    HDC hdc = NewDC(std::move(dc));
    if (hdc != nullptr)
        Retain(hdc, surface);
    return hdc;
}

BOOL SetSurfaceDCOrigin(HDC hdc, POINT origin)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr || dc->memory)
        return FALSE;
    dc->deviceOrigin = origin;
    return TRUE;
}

BOOL SetSurfaceDCClip(HDC hdc, std::span<const RECT> clip)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr || dc->memory)
        return FALSE;
    if (clip.empty())
        dc->systemClip.reset();
    else
        dc->systemClip = std::vector<RECT>(clip.begin(), clip.end());
    return TRUE;
}

std::optional<BitmapPixels> ReadBitmapPixels(HBITMAP hbitmap)
{
    Bitmap* bitmap = FindBitmap(hbitmap);
    if (bitmap == nullptr)
        return std::nullopt;
    return BitmapPixels{bitmap->width, bitmap->height, bitmap->mono, bitmap->pixels.All()};
}

} // namespace orva::gdi

using namespace orva::gdi;

HDC WINAPI CreateCompatibleDC(HDC hdc)
{
    if (hdc != nullptr && CheckedDC(hdc) == nullptr)
        return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = true;
    dc->state.bitmap = DefaultBitmap();
    dc->state.brush = static_cast<HBRUSH>(Stock(WHITE_BRUSH));
    dc->state.pen = static_cast<HPEN>(Stock(BLACK_PEN));
    dc->state.font = static_cast<HFONT>(Stock(SYSTEM_FONT));
    FollowTarget(*dc);
    return NewDC(std::move(dc));
}

BOOL WINAPI DeleteDC(HDC hdc)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return FALSE;
    ReleaseState(dc->state);
    for (const DcState& s : dc->saved)
        ReleaseState(s);
    if (!dc->memory)
        Release(dc->surface);
    RemoveObject(hdc);
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h)
{
    DeviceContext* dc = CheckedDC(hdc);
    GdiObject* object = FindObject(h);
    if (dc == nullptr || object == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto swap = [&](auto& slot) -> HGDIOBJ
    {
        HGDIOBJ previous = slot;
        if (previous == h)
            return previous;
        Retain(hdc, h);
        slot = static_cast<std::remove_reference_t<decltype(slot)>>(h);
        Release(previous);
        return previous;
    };
    switch (object->kind)
    {
    case ObjectKind::Bitmap:
    {
        auto* bitmap = static_cast<Bitmap*>(object);
        // Only memory DCs take bitmaps, and a bitmap sits in one DC at a time.
        if (!dc->memory || (bitmap->selectedInto != nullptr && bitmap->selectedInto != hdc))
            return nullptr;
        HGDIOBJ previous = swap(dc->state.bitmap);
        FollowTarget(*dc);
        return previous;
    }
    case ObjectKind::Brush:
        return swap(dc->state.brush);
    case ObjectKind::Pen:
        return swap(dc->state.pen);
    case ObjectKind::Font:
        return swap(dc->state.font);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return nullptr;
    switch (type)
    {
    case OBJ_BITMAP:
        return dc->memory ? static_cast<HGDIOBJ>(dc->state.bitmap) : dc->surface;
    case OBJ_BRUSH:
        return dc->state.brush;
    case OBJ_PEN:
        return dc->state.pen;
    case OBJ_FONT:
        return dc->state.font;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

int WINAPI SaveDC(HDC hdc)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return 0;
    dc->saved.push_back(dc->state);
    RetainState(hdc, dc->saved.back());
    return static_cast<int>(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return FALSE;
    auto count = static_cast<int>(dc->saved.size());
    int target = nSavedDC < 0 ? count + 1 + nSavedDC : nSavedDC;
    if (nSavedDC == 0 || target < 1 || target > count)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Discarded states give their objects back; the restored one keeps its hold.
    ReleaseState(dc->state);
    for (int i = count - 1; i >= target; --i)
        ReleaseState(dc->saved[static_cast<std::size_t>(i)]);
    dc->state = std::move(dc->saved[static_cast<std::size_t>(target - 1)]);
    dc->saved.resize(static_cast<std::size_t>(target - 1));
    FollowTarget(*dc);
    return TRUE;
}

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

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return ERROR;
    RECT cut = ToDeviceRect(*dc, left, top, right, bottom);
    std::vector<RECT> next;
    for (const RECT& r : CurrentProgramClip(*dc))
        if (RECT c = Intersect(r, cut); !Empty(c))
            next.push_back(c);
    dc->state.clip = std::move(next);
    return ClipResult(*dc);
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return ERROR;
    RECT cut = ToDeviceRect(*dc, left, top, right, bottom);
    std::vector<RECT> next;
    for (const RECT& r : CurrentProgramClip(*dc))
    {
        RECT c = Intersect(r, cut);
        if (Empty(c))
        {
            next.push_back(r);
            continue;
        }
        // What is left of r: the bands above and below the cut, then its sides.
        if (r.top < c.top)
            next.push_back(RECT{r.left, r.top, r.right, c.top});
        if (c.bottom < r.bottom)
            next.push_back(RECT{r.left, c.bottom, r.right, r.bottom});
        if (r.left < c.left)
            next.push_back(RECT{r.left, c.top, c.left, c.bottom});
        if (c.right < r.right)
            next.push_back(RECT{c.right, c.top, r.right, c.bottom});
    }
    dc->state.clip = std::move(next);
    return ClipResult(*dc);
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr || lprect == nullptr)
        return ERROR;
    const auto& rects = ClipRects(*dc);
    RECT box{0, 0, 0, 0};
    for (const RECT& r : rects)
    {
        if (Empty(box))
        {
            box = r;
            continue;
        }
        box = RECT{std::min(box.left, r.left), std::min(box.top, r.top),
                   std::max(box.right, r.right), std::max(box.bottom, r.bottom)};
    }
    POINT o = DeviceOffset(*dc);
    if (!Empty(box))
        box = RECT{box.left - o.x, box.top - o.y, box.right - o.x, box.bottom - o.y};
    *lprect = box;
    return ClipResult(*dc);
}

BOOL WINAPI PtVisible(HDC hdc, int x, int y)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return -1;
    const POINT o = DeviceOffset(*dc);
    return InsideClip(*dc, POINT{x + o.x, y + o.y}) ? TRUE : FALSE;
}
