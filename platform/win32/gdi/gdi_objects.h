// The objects behind GDI handles: bitmaps, brushes, pens, fonts, icons and
// device contexts, as the handle table keeps them. Drawing lives elsewhere.
#pragma once

#include "pixel_store.h"
#include "wingdi.h"
#include "winuser_draw.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orva::gdi
{

enum class ObjectKind : std::uint8_t
{
    DeviceContext,
    Bitmap,
    Brush,
    Pen,
    Font,
    Icon,
};

struct GdiObject
{
    explicit GdiObject(ObjectKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    ObjectKind kind;
    bool stock = false; // never deleted; DeleteObject on it does nothing
    int selections = 0; // how many DC states (current or saved) hold it
};

// A monochrome bitmap keeps its pixels as a colour one does, with only 0
// (black, bit 0) and 0x00FFFFFF (white, bit 1), so every raster operation
// works on both alike. A new bitmap is black.
struct Bitmap : GdiObject
{
    Bitmap(int w, int h, bool isMono)
        : GdiObject(ObjectKind::Bitmap), width(w), height(h), mono(isMono), pixels(w, h)
    {
    }
    int width;
    int height;
    bool mono;
    PixelStore pixels;
    HDC selectedInto = nullptr; // a bitmap lives in at most one DC

    int bitsPixel() const { return mono ? 1 : 32; }
};

struct Brush : GdiObject
{
    Brush(UINT s, COLORREF c) : GdiObject(ObjectKind::Brush), style(s), color(c) {}
    UINT style;
    COLORREF color;
};

struct Pen : GdiObject
{
    Pen(UINT s, int w, COLORREF c) : GdiObject(ObjectKind::Pen), style(s), width(w), color(c) {}
    UINT style;
    int width;
    COLORREF color;
};

struct Font : GdiObject
{
    explicit Font(const LOGFONTA& lf) : GdiObject(ObjectKind::Font), logfont(lf) {}
    LOGFONTA logfont;
};

struct Icon : GdiObject
{
    Icon(int w, int h)
        : GdiObject(ObjectKind::Icon), width(w), height(h),
          color(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0),
          mask(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0)
    {
    }
    int width;
    int height;
    std::vector<std::uint32_t> color; // XOR image, XRGB
    std::vector<std::uint32_t> mask;  // AND mask, 0 or 0x00FFFFFF
    bool isIcon = true;
    bool monochrome = false; // no colour image: mask of double height in Windows terms
    POINT hotspot{0, 0};
};

// What SaveDC keeps and RestoreDC brings back.
struct DcState
{
    HBITMAP bitmap = nullptr;
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HFONT font = nullptr;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT viewportOrg{0, 0};
    POINT brushOrg{0, 0};
    POINT currentPos{0, 0};
    // Clip rectangles set by the program, in device coordinates; none means
    // the whole surface.
    std::optional<std::vector<RECT>> clip;
};

struct DeviceContext : GdiObject
{
    DeviceContext() : GdiObject(ObjectKind::DeviceContext) {}
    bool memory = true;
    // A display DC draws into a surface the window layer owns, at an origin
    // and inside the clip rectangles it gives (both in surface pixels).
    HBITMAP surface = nullptr;
    POINT deviceOrigin{0, 0};
    // The bitmap drawn on: the surface, or the bitmap selected into a memory
    // DC. Its selection keeps it alive.
    Bitmap* target = nullptr;
    // The clip rectangles in force (ClipRects), worked out when first asked
    // for after the target or either clip changed.
    std::vector<RECT> clipRects;
    bool clipRectsKnown = false;
    std::optional<std::vector<RECT>> systemClip;
    DcState state;
    std::vector<DcState> saved;
};

} // namespace orva::gdi
