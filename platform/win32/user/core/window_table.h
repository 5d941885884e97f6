// The live windows behind HWNDs. A handle names a slot and its generation, so
// a stale or foreign handle finds nothing instead of freed memory. What each
// window holds is here; what the calls do with it lives in the files beside.
#pragma once

#include "user/core/rect_region.h"
#include "user/winuser.h"

#include "host/host.h"

#include <memory>
#include <string>
#include <vector>

namespace orva::user
{

struct WindowClass;

struct Window
{
    HWND handle = nullptr;
    WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;      // WS_CHILD windows only
    HWND owner = nullptr;       // top-level windows only
    std::vector<HWND> children; // top of the z-order first
    RECT window{};              // in the parent's client coordinates (screen for top level)
    RECT client{};              // the same coordinates
    RECT normal{};              // the window rectangle to restore to from minimized/maximized
    std::string text;
    LONG_PTR id = 0; // child windows: the control id
    LONG_PTR userData = 0;
    HMENU menu = nullptr;           // top-level windows
    HWND lastActivePopup = nullptr; // unowned top-level windows: GetLastActivePopup
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    std::vector<BYTE> extra;

    // Painting: the update region is in client coordinates.
    RectRegion update;
    bool eraseNeeded = false;
    bool frameNeeded = false;
    bool internalPaint = false;

    bool destroying = false;
    bool nccreated = false; // WM_NCCREATE was sent, so WM_NCDESTROY is owed

    // Top-level windows: the surface every DC of the window and its children
    // draws into, and what changed in it since the host last saw it.
    HBITMAP surface = nullptr;
    host::SurfaceId hostSurface = host::kNoSurface;
    RectRegion changed; // surface pixels
    bool surfaceShown = false;
};

// The desktop window: the parent of every top-level window as GetAncestor sees it.
HWND DesktopHandle();

// Creates a table entry for a new window (not yet linked anywhere); null when
// every handle is in use.
Window* AddWindow();
// Frees a window's entry; its handle turns stale.
void RemoveWindow(HWND hwnd);

// The window behind a handle; null for stale, foreign or desktop handles.
Window* LookUpWindow(HWND hwnd);
// As LookUpWindow, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
Window* CheckedWindow(HWND hwnd);

// Top-level windows, top of the z-order first.
std::vector<HWND>& TopLevelWindows();
// The list `w` sits in: its parent's children or the top-level list.
std::vector<HWND>& SiblingList(const Window& w);

std::size_t LiveWindows();

// Relations and coordinates used throughout.
Window& TopLevelOf(Window& w);
bool IsDescendant(const Window& ancestor, const Window& w);
POINT ClientOriginOnScreen(const Window& w);
POINT WindowOriginOnScreen(const Window& w);
// Where the window's top-left corner lies in its top-level window's surface.
POINT WindowOriginInSurface(const Window& w);
int Width(const RECT& r);
int Height(const RECT& r);
// A point as mouse messages carry it in lParam.
LPARAM PointParam(POINT p);
// Visible here means WS_VISIBLE on the window and every ancestor and the
// top-level window not minimized: the window shows on the screen.
bool IsShowing(const Window& w);
bool IsStyleVisible(const Window& w);

} // namespace orva::user
