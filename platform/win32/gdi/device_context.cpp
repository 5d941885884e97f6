// Device contexts: memory and display DCs made and deleted, the objects
// selected into them (each selection keeps its object alive) and saved states.
#include "device_context.h"

#include "live_objects.h"
#include "window_surface.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <utility>

namespace orva::gdi
{
namespace
{

// Counts one more selection for each handle in the state. A bitmap also records `owner`.
void RetainState(HDC owner, const DcState& s)
{
    Retain(owner, s.bitmap);
    Retain(owner, s.brush);
    Retain(owner, s.pen);
    Retain(owner, s.font);
}

// Undoes RetainState for each handle in the state.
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
    // A memory DC draws on its selected bitmap and a display DC on its surface. The cached clip is
    // dropped because ClipRects is bounded by the target's size.
    dc.target = FindBitmap(dc.memory ? static_cast<const void*>(dc.state.bitmap) : dc.surface);
    ForgetClipRects(dc);
}

} // namespace

DeviceContext* CheckedDC(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    if (dc == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

// Unknown handles are ignored. Stock bitmaps never record an owner, so the default bitmap can sit
// in many memory DCs at once.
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
    // A count already at zero is left alone rather than wrapping around.
    if (object == nullptr || object->selections == 0)
        return;
    // The owner is cleared only when the last selection goes. A bitmap held by the current state
    // and a saved state stays owned until both are released.
    if (--object->selections == 0 && object->kind == ObjectKind::Bitmap)
        static_cast<Bitmap*>(object)->selectedInto = nullptr;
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
    // The reference is taken before the move empties `dc`. It is then used to retain the state
    // once the handle exists, because Retain needs that handle as owner.
    const DeviceContext& added = *dc;
    HDC hdc = static_cast<HDC>(AddObject(std::move(dc)));
    if (hdc == nullptr)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    RetainState(hdc, added.state);
    return hdc;
}

} // namespace

HDC CreateSurfaceDC(HBITMAP surface, POINT origin, std::span<const RECT> clip)
{
    Bitmap* bitmap = FindBitmap(surface);
    // Monochrome surfaces are refused, and so are surfaces already held by a DC.
    if (bitmap == nullptr || bitmap->mono || bitmap->selectedInto != nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = false;
    dc->surface = surface;
    dc->deviceOrigin = origin;
    // An empty clip leaves no window-layer clip, so the whole surface is drawable.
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
    // Clip rectangles are in surface pixels, so a new origin needs no ForgetClipRects.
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
    ForgetClipRects(*dc);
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
    // A null handle is accepted. A non-null one must name a live DC.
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
    // Every state, current and saved, was retained, so each one is released here.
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
        // Selecting the handle already in the slot returns it without changing any count.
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
        // A display DC reports its surface, since it holds no bitmap in its state.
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
    // The copy gets its own selections, so objects it names stay alive while saved. The result is
    // the new depth, 1 for the first save.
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
    // Negative values count back from the newest: with 3 saved, -1 means 3 and -3 means 1, while
    // -4 gives 0 and is refused.
    int target = nSavedDC < 0 ? count + 1 + nSavedDC : nSavedDC;
    if (nSavedDC == 0 || target < 1 || target > count)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Discarded states give their objects back; the restored one keeps its hold.
    ReleaseState(dc->state);
    // With 3 saved and target 2, the current state and saved[2] are released, saved[1] becomes
    // current, and one saved state remains.
    for (int i = count - 1; i >= target; --i)
        ReleaseState(dc->saved[static_cast<std::size_t>(i)]);
    dc->state = std::move(dc->saved[static_cast<std::size_t>(target - 1)]);
    dc->saved.resize(static_cast<std::size_t>(target - 1));
    // The restored state may name another bitmap.
    FollowTarget(*dc);
    return TRUE;
}
