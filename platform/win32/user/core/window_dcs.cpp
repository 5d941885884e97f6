// The DCs open on windows, kept in one list: each draws into its top-level
// window's surface, clipped to what of the window shows, and marks what it
// may have drawn on as changed. GetDCEx and its relatives, ReleaseDC and
// WindowFromDC.
#include "user/core/window_dcs.h"

#include "user/core/painting.h"
#include "user/core/surfaces.h"

#include "gdi/window_surface.h"
#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>
#include <span>

namespace orva::user
{
namespace
{

// One record per open DC. `hwnd` is the window the DC was asked for and `top` is the top-level
// window whose surface it draws into, so the two are equal for a top-level window. Screen DCs
// leave both null.
struct WindowDC
{
    HDC hdc = nullptr;
    HWND hwnd = nullptr;
    HWND top = nullptr;
    // Set only through MakeWindowDC's `forPaint`. ReleasePaintDC checks it together with `hwnd`.
    bool paint = false;
    // Copied from the visible region when the DC is made and never updated, so MarkArea marks the
    // same rectangles at creation and at release, even if the window moved in between.
    std::vector<RECT> area;      // surface pixels it may touch
    HBITMAP ownBitmap = nullptr; // a screen DC's stand-in surface, deleted with it
};

std::vector<WindowDC>& WindowDCs()
{
    // Made on first use. Every lookup is a linear search by hdc, and erasing shifts later records,
    // so a pointer from RecordOf lasts only until the list next changes.
    static std::vector<WindowDC> list;
    return list;
}

// Window origin in the surface plus the client's offset within the window rectangle. Example:
// origin (10, 20), window.left 100, client.left 104 gives dx 4 and a left edge of 14. A negative
// client size is clamped to zero.
RECT ClientInSurface(const Window& w)
{
    const POINT o = WindowOriginInSurface(w);
    const int dx = w.client.left - w.window.left;
    const int dy = w.client.top - w.window.top;
    return {o.x + dx, o.y + dy, o.x + dx + std::max(0, Width(w.client)),
            o.y + dy + std::max(0, Height(w.client))};
}

RECT WindowInSurface(const Window& w)
{
    const POINT o = WindowOriginInSurface(w);
    return {o.x, o.y, o.x + Width(w.window), o.y + Height(w.window)};
}

// Null for an hdc that was never recorded or has been released.
WindowDC* RecordOf(HDC hdc)
{
    auto& list = WindowDCs();
    auto it =
        std::find_if(list.begin(), list.end(), [hdc](const WindowDC& d) { return d.hdc == hdc; });
    return it == list.end() ? nullptr : &*it;
}

void MarkArea(const WindowDC& d)
{
    // Does nothing when the top-level window is gone; otherwise each rectangle is marked on its
    // own.
    if (Window* top = LookUpWindow(d.top))
        for (const RECT& r : d.area)
            MarkChanged(*top, r);
}

// The parts of a window's client area (or whole window) a DC on it may draw
// on, in surface pixels.
RectRegion VisibleRegion(const Window& w, const ClipOptions& options)
{
    // An empty region here leads MakeWindowDC to the `nowhere` clip and an empty area.
    if (!IsShowing(w))
        return {};
    RectRegion region(options.wholeWindow ? WindowInSurface(w) : ClientInSurface(w));
    // Every ancestor's client area cuts the region, up to the top-level window, whose parent
    // lookup gives null.
    for (Window* a = LookUpWindow(w.parent); a != nullptr; a = LookUpWindow(a->parent))
        region.Intersect(ClientInSurface(*a));
    // Siblings above a window that clips them (or above an ancestor that
    // does) are cut out; so are the children of a window with WS_CLIPCHILDREN.
    for (const Window* x = &w; x != nullptr;)
    {
        Window* parent = LookUpWindow(x->parent);
        if (parent == nullptr)
            break;
        // At the first level only, DCX_CLIPSIBLINGS acts like the window's own WS_CLIPSIBLINGS.
        // Siblings listed before `x` are the ones above it.
        if ((x->style & WS_CLIPSIBLINGS) != 0 || (x == &w && options.clipSiblings))
            for (HWND s : parent->children)
            {
                // Siblings after `x` lie below it and never cut the region.
                if (s == x->handle)
                    break;
                // Only WS_VISIBLE is checked here, not IsShowing, and the sibling's whole window
                // rectangle is removed.
                if (Window* sib = LookUpWindow(s); sib != nullptr && (sib->style & WS_VISIBLE) != 0)
                    region.Subtract(WindowInSurface(*sib));
            }
        // The walk stops at the top-level window, so other top-level windows never cut the region;
        // each has a surface of its own.
        x = parent;
    }
    // Only direct children are subtracted, each by its whole window rectangle.
    if (options.clipChildren || (w.style & WS_CLIPCHILDREN) != 0)
        for (HWND child : w.children)
            if (Window* c = LookUpWindow(child); c != nullptr && (c->style & WS_VISIBLE) != 0)
                region.Subtract(WindowInSurface(*c));
    return region;
}

} // namespace

HDC MakeWindowDC(Window& w, const ClipOptions& options, const RectRegion* limit, bool forPaint)
{
    Window& top = TopLevelOf(w);
    if (top.surface == nullptr)
    {
        SetLastError(ERROR_DC_NOT_FOUND);
        return nullptr;
    }
    RectRegion visible = VisibleRegion(w, options);
    const RECT clientBox = ClientInSurface(w);
    // `limit` is moved by the client box even for a DCX_WINDOW DC, so its (0, 0) is always the
    // client origin. Example: client box at (14, 30) turns {0, 0, 5, 5} into {14, 30, 19, 35}.
    if (limit != nullptr)
    {
        RectRegion inSurface = *limit;
        inSurface.Offset(clientBox.left, clientBox.top);
        visible.Intersect(inSurface);
    }
    std::vector<RECT> area(visible.Rects().begin(), visible.Rects().end());
    const RECT nowhere{0, 0, 0, 0}; // an empty clip list would draw everywhere
    // `area` itself stays empty, so MarkArea marks nothing for such a DC.
    const std::span<const RECT> clip =
        area.empty() ? std::span<const RECT>(&nowhere, 1) : std::span<const RECT>(area);
    // The DC's (0, 0) is the client origin, or the window origin for DCX_WINDOW.
    POINT origin{clientBox.left, clientBox.top};
    if (options.wholeWindow)
        origin = WindowOriginInSurface(w);
    HDC hdc = gdi::CreateSurfaceDC(top.surface, origin, clip);
    // When creation fails, nothing is recorded or marked.
    if (hdc == nullptr)
        return nullptr;
    WindowDC record{hdc, w.handle, top.handle, forPaint, std::move(area)};
    // Marked now as well as at release, since drawing can start as soon as the handle is returned.
    MarkArea(record);
    WindowDCs().push_back(std::move(record));
    return hdc;
}

bool ReleaseWindowDC(HDC hdc)
{
    auto& list = WindowDCs();
    auto it =
        std::find_if(list.begin(), list.end(), [hdc](const WindowDC& d) { return d.hdc == hdc; });
    if (it == list.end())
        return false;
    // Marked while the record is still valid, before it is erased.
    MarkArea(*it);
    DeleteDC(hdc);
    list.erase(it);
    return true;
}

void ReleasePaintDC(HWND hwnd, HDC hdc)
{
    // A DC that does not match, or is not a paint DC, is left open without any error.
    if (WindowDC* d = RecordOf(hdc); d != nullptr && d->paint && d->hwnd == hwnd)
        ReleaseWindowDC(hdc);
}

void ReleaseDCsOf(HWND hwnd)
{
    auto& list = WindowDCs();
    // Deletes each DC of this window without marking anything.
    for (auto it = list.begin(); it != list.end();)
        if (it->hwnd == hwnd)
        {
            DeleteDC(it->hdc);
            it = list.erase(it);
        }
        else
            ++it;
}

} // namespace orva::user

using namespace orva::user;

namespace
{

// GetDC(NULL): the screen itself is the host's, so a DC on it draws nowhere;
// it serves for device capabilities and compatible bitmaps.
HDC ScreenDC()
{
    // A 1×1, 32-bit bitmap for the DC to hold. The one empty clip rectangle keeps every drawing
    // off it.
    HBITMAP pixel = CreateBitmap(1, 1, 1, 32, nullptr);
    const RECT nowhere{0, 0, 0, 0};
    HDC hdc = orva::gdi::CreateSurfaceDC(pixel, {0, 0}, std::span<const RECT>(&nowhere, 1));
    if (hdc == nullptr)
    {
        // On failure the bitmap goes too and nothing is recorded.
        DeleteObject(pixel);
        return nullptr;
    }
    WindowDCs().push_back(WindowDC{hdc, nullptr, nullptr, false, {}, pixel});
    return hdc;
}

bool IsScreenDC(const WindowDC& d)
{
    // MakeWindowDC's records leave `ownBitmap` null, so only ScreenDC records answer true.
    return d.ownBitmap != nullptr;
}

} // namespace

HDC WINAPI GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags)
{
    // Null and the desktop both give a screen DC; flags and region are ignored.
    if (hWnd == nullptr || hWnd == DesktopHandle())
        return ScreenDC();
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return nullptr;
    // A region of null or 1 counts as none. Any other handle fails, since no region can be
    // resolved.
    if ((flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) != 0 && hrgnClip != nullptr &&
        hrgnClip != reinterpret_cast<HRGN>(1))
    {
        SetLastError(ERROR_INVALID_HANDLE); // no region objects exist here
        return nullptr;
    }
    ClipOptions options;
    options.wholeWindow = (flags & DCX_WINDOW) != 0;
    options.clipChildren = (flags & DCX_CLIPCHILDREN) != 0;
    options.clipSiblings = (flags & DCX_CLIPSIBLINGS) != 0;
    // The limit is in client coordinates. INTERSECTUPDATE takes the update region; EXCLUDEUPDATE
    // takes the client rectangle minus each update rectangle. Example: client 100×50 with update
    // {0, 0, 10, 10} leaves the client less that corner.
    if ((flags & (DCX_INTERSECTUPDATE | DCX_EXCLUDEUPDATE)) != 0)
    {
        RectRegion limit;
        if ((flags & DCX_INTERSECTUPDATE) != 0)
            limit = w->update;
        else
        {
            limit.Add({0, 0, Width(w->client), Height(w->client)});
            for (const RECT& r : w->update.Rects())
                limit.Subtract(r);
        }
        // Validation comes after the update region is copied into `limit`, so the DC still covers
        // what was invalid. EXCLUDEUPDATE never validates.
        if ((flags & DCX_VALIDATE) != 0 && (flags & DCX_INTERSECTUPDATE) != 0)
            ValidateClient(*w, nullptr, ChildRule::None);
        return MakeWindowDC(*w, options, &limit);
    }
    return MakeWindowDC(*w, options, nullptr);
}

HDC WINAPI GetDC(HWND hWnd)
{
    // GetDCEx never reads DCX_CACHE, so this is a client-area DC clipped by the window's own
    // styles.
    return GetDCEx(hWnd, nullptr, DCX_CACHE);
}

HDC WINAPI GetWindowDC(HWND hWnd)
{
    return GetDCEx(hWnd, nullptr, DCX_WINDOW | DCX_CACHE);
}

// The window argument is ignored; any recorded DC is released.
int WINAPI ReleaseDC(HWND, HDC hDC)
{
    auto& list = WindowDCs();
    auto it =
        std::find_if(list.begin(), list.end(), [hDC](const WindowDC& d) { return d.hdc == hDC; });
    if (it == list.end())
        return 0;
    if (IsScreenDC(*it))
    {
        // The bitmap handle is copied out first because `it` is erased afterwards. The DC is
        // deleted before its bitmap.
        HBITMAP pixel = it->ownBitmap;
        DeleteDC(hDC);
        DeleteObject(pixel);
        list.erase(it);
        return 1;
    }
    return ReleaseWindowDC(hDC) ? 1 : 0;
}

HWND WINAPI WindowFromDC(HDC hDC)
{
    // Screen DCs answer with the desktop. An unknown or released DC gives null.
    for (const WindowDC& d : WindowDCs())
        if (d.hdc == hDC)
            return IsScreenDC(d) ? DesktopHandle() : d.hwnd;
    return nullptr;
}
