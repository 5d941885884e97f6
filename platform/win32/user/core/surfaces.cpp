// Top-level surfaces: made with the window, resized with it, and presented
// to the host in changed rectangles once the queue runs dry.
#include "user/core/surfaces.h"

#include "user/core/window_system.h"

#include "gdi/window_surface.h"

#include <algorithm>
#include <optional>

namespace orva::user
{
namespace
{

// Surfaces that a live DC still held when their window resized or died;
// deleted once the DC is gone.
std::vector<HBITMAP>& Retired()
{
    static std::vector<HBITMAP> list;
    return list;
}

void DeleteSurfaceBitmap(HBITMAP bitmap)
{
    if (bitmap != nullptr && DeleteObject(bitmap) == FALSE)
        Retired().push_back(bitmap);
}

void RetryRetired()
{
    auto& list = Retired();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](HBITMAP b) {
                                  return DeleteObject(b) != FALSE ||
                                         !gdi::ReadBitmapPixels(b).has_value();
                              }),
               list.end());
}

host::Rect ScreenRectOf(const Window& top)
{
    return {top.window.left, top.window.top, top.window.right, top.window.bottom};
}

HBITMAP NewSurfaceBitmap(int width, int height)
{
    return CreateBitmap(std::max(1, width), std::max(1, height), 1, 32, nullptr);
}

void TellScreenSize()
{
    const host::Size s = host::ActiveHost().ScreenSize();
    gdi::SetScreenSize(s.width, s.height);
}

// The taskbar rule of the real system: an unowned window gets an entry unless
// it is a tool window, and WS_EX_APPWINDOW forces one. A captionless tool
// window popup is a transient box such as a popup menu.
host::SurfaceRole RoleOf(const Window& top)
{
    const bool tool = (top.exStyle & WS_EX_TOOLWINDOW) != 0;
    if ((top.exStyle & WS_EX_APPWINDOW) != 0 || (top.owner == nullptr && !tool))
        return host::SurfaceRole::Main;
    if (tool && (top.style & WS_POPUP) != 0 && (top.style & WS_CAPTION) != WS_CAPTION)
        return host::SurfaceRole::Popup;
    return host::SurfaceRole::Owned;
}

host::SurfaceId HostSurfaceOf(HWND top)
{
    const Window* w = LookUpWindow(top);
    return w != nullptr ? w->hostSurface : host::kNoSurface;
}

// Asked by the host while it handles its events: the caption of an enabled
// window that nothing holds the mouse for is the desktop's to drag.
host::SurfaceArea AreaOfSurface(host::SurfaceId surface, host::Point screen)
{
    for (HWND handle : TopLevelWindows())
    {
        const Window* w = LookUpWindow(handle);
        if (w == nullptr || w->hostSurface != surface)
            continue;
        if ((w->style & WS_DISABLED) != 0 || GetCapture() != nullptr)
            return host::SurfaceArea::Other;
        const LRESULT hit =
            SendMessageA(handle, WM_NCHITTEST, 0,
                         MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        return hit == HTCAPTION ? host::SurfaceArea::Caption : host::SurfaceArea::Other;
    }
    return host::SurfaceArea::Other;
}

// A bitmap's size, asked without reading its pixels, which a surface not yet
// painted would have to fill first.
std::optional<SIZE> BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) != sizeof info)
        return std::nullopt;
    return SIZE{info.bmWidth, info.bmHeight};
}

} // namespace

bool CreateSurface(Window& top)
{
    TellScreenSize();
    host::SetSurfaceAreaFinder(&AreaOfSurface);
    top.surface = NewSurfaceBitmap(Width(top.window), Height(top.window));
    top.hostSurface =
        host::ActiveHost().CreateSurface(ScreenRectOf(top), RoleOf(top), HostSurfaceOf(top.owner));
    // A host may settle its magnification with its first surface, and so the
    // screen's size in the window system's pixels.
    TellScreenSize();
    top.changed.Clear();
    RestackSurfaces();
    return top.surface != nullptr && top.hostSurface != host::kNoSurface;
}

void DestroySurface(Window& top)
{
    if (top.hostSurface != host::kNoSurface)
        host::ActiveHost().DestroySurface(top.hostSurface);
    top.hostSurface = host::kNoSurface;
    DeleteSurfaceBitmap(top.surface);
    top.surface = nullptr;
    RestackSurfaces();
}

void PlaceSurface(Window& top)
{
    if (top.surface == nullptr)
        return;
    const int width = std::max(1, Width(top.window));
    const int height = std::max(1, Height(top.window));
    const auto size = BitmapSize(top.surface);
    if (size && (size->cx != width || size->cy != height))
    {
        HBITMAP next = NewSurfaceBitmap(width, height);
        if (BitmapSize(next))
        {
            // Keep what still fits; the window repaints the rest.
            HDC from = CreateCompatibleDC(nullptr);
            HDC to = CreateCompatibleDC(nullptr);
            HGDIOBJ oldFrom = SelectObject(from, top.surface);
            HGDIOBJ oldTo = SelectObject(to, next);
            if (oldFrom != nullptr && oldTo != nullptr)
                BitBlt(to, 0, 0, std::min<int>(width, size->cx), std::min<int>(height, size->cy),
                       from, 0, 0, SRCCOPY);
            SelectObject(from, oldFrom);
            SelectObject(to, oldTo);
            DeleteDC(from);
            DeleteDC(to);
            DeleteSurfaceBitmap(top.surface);
            top.surface = next;
            top.changed.Add({0, 0, width, height});
        }
    }
    if (top.hostSurface != host::kNoSurface)
        host::ActiveHost().MoveSurface(top.hostSurface, ScreenRectOf(top));
}

void ShowSurface(Window& top, bool shown)
{
    if (top.hostSurface == host::kNoSurface || top.surfaceShown == shown)
        return;
    top.surfaceShown = shown;
    if (shown)
        top.changed.Add({0, 0, Width(top.window), Height(top.window)});
    host::ActiveHost().ShowSurface(top.hostSurface, shown);
}

void MinimizeSurface(Window& top, bool minimized)
{
    if (top.hostSurface != host::kNoSurface)
        host::ActiveHost().MinimizeSurface(top.hostSurface, minimized);
}

void SetSurfaceTitle(Window& top)
{
    if (top.hostSurface != host::kNoSurface)
        host::ActiveHost().SetSurfaceTitle(top.hostSurface, top.text);
}

bool HasHostSurface(HWND top)
{
    const Window* w = LookUpWindow(top);
    return w != nullptr && w->hostSurface != host::kNoSurface;
}

void SetHostIcon(HWND top, int side, std::span<const std::uint32_t> pixels)
{
    if (const Window* w = LookUpWindow(top); w != nullptr && w->hostSurface != host::kNoSurface)
        host::ActiveHost().SetSurfaceIcon(w->hostSurface, {side, side, pixels});
}

void MarkChanged(Window& top, const RECT& surfaceRect)
{
    top.changed.Add(IntersectRects(surfaceRect, {0, 0, Width(top.window), Height(top.window)}));
}

void RestackSurfaces()
{
    std::vector<host::SurfaceId> order;
    const auto& tops = TopLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (Window* w = LookUpWindow(*it); w != nullptr && w->hostSurface != host::kNoSurface)
            order.push_back(w->hostSurface);
    host::ActiveHost().StackSurfaces(order);
}

void TellHostActive(const Window& top)
{
    if (top.hostSurface != host::kNoSurface)
        host::ActiveHost().ActivateSurface(top.hostSurface);
}

void PresentChanges()
{
    RetryRetired();
    for (HWND handle : TopLevelWindows())
    {
        Window* top = LookUpWindow(handle);
        if (top == nullptr || top->changed.Empty() || top->hostSurface == host::kNoSurface ||
            !top->surfaceShown || (top->style & WS_MINIMIZE) != 0)
            continue;
        const auto pixels = gdi::ReadBitmapPixels(top->surface);
        if (!pixels)
            continue;
        std::vector<host::Rect> rects;
        for (const RECT& r : top->changed.Rects())
            rects.push_back({r.left, r.top, r.right, r.bottom});
        top->changed.Clear();
        host::ActiveHost().Present(top->hostSurface,
                                   {pixels->width, pixels->height, pixels->pixels}, rects);
    }
}

} // namespace orva::user
