// What the stand-in's window layer and hosts need from GDI beyond the real API:
// display DCs that draw into a window's surface at an origin inside a list of
// clip rectangles, read access to a bitmap's pixels, and the screen's size.
// Not part of <windows.h>; the program and the framework never include it.
#pragma once

#include "wingdi.h"

#include <cstdint>
#include <optional>
#include <span>

namespace orva::gdi
{

// A display DC that draws into `surface` (a colour bitmap the window layer
// owns). Coordinates start at `origin` in the surface; drawing stays inside
// `clip` (surface pixels), or the whole surface when `clip` is empty. The
// surface cannot be deleted or selected elsewhere while the DC lives. The DC
// ends with DeleteDC. Returns null for a bad or monochrome surface.
HDC CreateSurfaceDC(HBITMAP surface, POINT origin, std::span<const RECT> clip);

// Moves a display DC and replaces its clip rectangles (surface pixels; empty
// means the whole surface). The program's own clipping is kept.
BOOL SetSurfaceDCOrigin(HDC hdc, POINT origin);
BOOL SetSurfaceDCClip(HDC hdc, std::span<const RECT> clip);

struct BitmapPixels
{
    int width = 0;
    int height = 0;
    bool monochrome = false;
    // Row-major, top row first, 0x00RRGGBB; monochrome pixels are 0 or 0x00FFFFFF.
    std::span<const std::uint32_t> pixels;
};

// The pixels of a live bitmap; the span stays valid until the bitmap changes size
// or is deleted.
std::optional<BitmapPixels> ReadBitmapPixels(HBITMAP bitmap);

// The screen the host shows (HORZRES, VERTRES); 1024 x 768 until a host says.
void SetScreenSize(int width, int height);

// Reads the "MS Sans Serif" stand-in from another file (tests, tools). Returns
// FALSE, with a message on stderr, when the file cannot be used; text calls then
// fail until a good file is given.
BOOL UseFontFile(const char* path);

} // namespace orva::gdi
