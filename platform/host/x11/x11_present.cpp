// Presenting: the changed rectangles of a surface, magnified, put into the
// window's background pixmap at the server with XPutImage, then shown by
// clearing that part of the window to its background, all sent at once.
#include "x11_host.h"

#include "magnifier.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <span>

namespace orva::host
{
namespace
{

// A visual whose pixels are 0x00RRGGBB in 32 bits, as the window system's
// are, takes them as they are; any other true-colour visual takes each
// channel to its mask.
struct PixelLayout
{
    bool direct = false;
    int bitsPerPixel = 32;
    unsigned long red = 0, green = 0, blue = 0;
};

PixelLayout LayoutOf(::Display* d, Visual* visual, int depth)
{
    PixelLayout layout;
    XImage* probe =
        XCreateImage(d, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr, 1, 1, 32, 0);
    if (probe != nullptr)
    {
        layout.bitsPerPixel = probe->bits_per_pixel;
        XDestroyImage(probe);
    }
    layout.red = visual->red_mask;
    layout.green = visual->green_mask;
    layout.blue = visual->blue_mask;
    layout.direct = layout.bitsPerPixel == 32 && layout.red == 0xFF0000 &&
                    layout.green == 0x00FF00 && layout.blue == 0x0000FF;
    return layout;
}

unsigned long Channel(std::uint32_t value8, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long scaled = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
    return (scaled << shift) & mask;
}

unsigned long PixelOf(std::uint32_t rgb, const PixelLayout& layout)
{
    return Channel((rgb >> 16) & 0xFF, layout.red) | Channel((rgb >> 8) & 0xFF, layout.green) |
           Channel(rgb & 0xFF, layout.blue);
}

// The magnified pixels of one rectangle. Its memory is reused, and never
// cleared first: every pixel is written before it is sent.
std::span<std::uint32_t> Scratch(std::size_t pixels)
{
    static std::unique_ptr<std::uint32_t[]> memory;
    static std::size_t capacity = 0;
    if (pixels > capacity)
    {
        memory.reset(new std::uint32_t[pixels]);
        capacity = pixels;
    }
    return {memory.get(), pixels};
}

// An image over `pixels` (width x height, `pitch` pixels a row) in the
// visual's own format: the pixels themselves where the formats agree, a
// converted copy otherwise. Null when no memory is left.
XImage* ImageOf(::Display* d, const std::uint32_t* pixels, int width, int height, int pitch)
{
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    const auto depth = static_cast<unsigned>(DefaultDepth(d, screen));
    static const PixelLayout layout = LayoutOf(d, visual, static_cast<int>(depth));
    if (layout.direct)
        return XCreateImage(d, visual, depth, ZPixmap, 0,
                            reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels)),
                            static_cast<unsigned>(width), static_cast<unsigned>(height), 32,
                            pitch * 4);
    XImage* image =
        XCreateImage(d, visual, depth, ZPixmap, 0, nullptr, static_cast<unsigned>(width),
                     static_cast<unsigned>(height), 32, 0);
    if (image == nullptr)
        return nullptr;
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) *
                                                 static_cast<std::size_t>(height)));
    if (image->data == nullptr)
    {
        XDestroyImage(image);
        return nullptr;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            XPutPixel(image, x, y,
                      PixelOf(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) +
                                     static_cast<std::size_t>(x)],
                              layout));
    return image;
}

// Frees an image and only the memory it owns.
void DestroyImage(XImage* image, const std::uint32_t* borrowed)
{
    if (image->data == reinterpret_cast<const char*>(borrowed))
        image->data = nullptr;
    XDestroyImage(image);
}

} // namespace

void X11Host::Present(SurfaceId id, const PixelView& pixels, std::span<const Rect> changed)
{
    Surface* s = Find(id);
    if (s == nullptr || !Connected() || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.pixels.size() <
            static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height))
        return;
    for (const Rect& area : changed)
        PutPixels(*s, pixels, area);
    // The pixels leave now, not when the program next waits for input: the
    // idle work between the two would come between a key and its pixels.
    // A flush, not a round trip.
    XFlush(m_display);
}

void X11Host::PutPixels(Surface& s, const PixelView& pixels, const Rect& area)
{
    const int m = m_magnification;
    // The backing may lag behind a resize the window system has not
    // presented yet; draw what fits.
    const Rect clip{std::max(0, area.left), std::max(0, area.top),
                    std::min({pixels.width, area.right, s.backingSize.width / m}),
                    std::min({pixels.height, area.bottom, s.backingSize.height / m})};
    if (clip.right <= clip.left || clip.bottom <= clip.top)
        return;
    const int width = (clip.right - clip.left) * m;
    const int height = (clip.bottom - clip.top) * m;
    // Unmagnified pixels go straight from the window system's surface;
    // magnified ones are made into blocks first.
    const std::uint32_t* from = nullptr;
    int pitch = width;
    if (m == 1)
    {
        from = pixels.pixels.data() +
               static_cast<std::size_t>(clip.top) * static_cast<std::size_t>(pixels.width) +
               static_cast<std::size_t>(clip.left);
        pitch = pixels.width;
    }
    else
    {
        const std::span<std::uint32_t> blocks =
            Scratch(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        Magnify(pixels, clip, m, blocks, width);
        from = blocks.data();
    }
    XImage* image = ImageOf(m_display, from, width, height, pitch);
    if (image == nullptr)
        return;
    XPutImage(m_display, s.backing, DefaultGC(m_display, DefaultScreen(m_display)), image, 0, 0,
              clip.left * m, clip.top * m, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    DestroyImage(image, from);
    XClearArea(m_display, s.window, clip.left * m, clip.top * m, static_cast<unsigned>(width),
               static_cast<unsigned>(height), False);
}

} // namespace orva::host
