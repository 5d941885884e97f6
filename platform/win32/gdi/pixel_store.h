// A bitmap's pixels: 32-bit XRGB (0x00RRGGBB), one per element, rows top to
// bottom. A new bitmap reads as all zero (black), but its zeros are written
// only when something reads a pixel that was never written, or a write leaves
// the written pixels no longer one rectangle: the bitmaps a program overwrites
// whole before reading them (a compose bitmap, a loaded picture, a key's work
// bitmap) are never filled at all.
#pragma once

#include "../windef.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace orva::gdi
{

class PixelStore
{
public:
    PixelStore(int width, int height);

    // Makes every pixel of `area` hold its value, to be read or changed in place.
    void ReadyToRead(const RECT& area);
    // Takes note that every pixel of `area` is written before any of them is
    // read, so that none of them needs its zero first.
    void ReadyToOverwrite(const RECT& area);

    // Pixel (x, y) and the rest of its row, inside an area made ready.
    std::uint32_t* Row(int x, int y)
    {
        return &m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                         static_cast<std::size_t>(x)];
    }

    // Every pixel, ready to read.
    std::span<const std::uint32_t> All();

private:
    RECT Bounds() const { return RECT{0, 0, m_width, m_height}; }
    bool Written(const RECT& area) const;
    void FillUnwritten();

    int m_width;
    int m_height;
    std::unique_ptr<std::uint32_t[]> m_pixels;
    // The pixels inside hold their values; those outside are zero, not yet
    // written. Empty until the first write.
    RECT m_written{0, 0, 0, 0};
};

} // namespace orva::gdi
