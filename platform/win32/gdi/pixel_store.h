// A bitmap's pixels: 32-bit XRGB (0x00RRGGBB), one per element, rows top to
// bottom. A new bitmap reads as all zero (black), but its zeros are written
// only when something reads a pixel that was never written: the bitmaps a
// program overwrites whole before reading them (a compose bitmap, a loaded
// picture, a key's work bitmap, a window's surface under its first paint) are
// never filled at all. While the written pixels are one rectangle that is all
// it takes to know them; once they are not (a frame drawn edge by edge), each
// band of alike rows keeps its few written runs, and a band with more is
// filled.
#pragma once

#include "../windef.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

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
    // Rows top to bottom that have the same written runs (in order, apart
    // from each other).
    struct Band
    {
        static constexpr int kMaxRuns = 4;
        int top = 0;
        int bottom = 0;
        int count = 0;
        int begin[kMaxRuns] = {};
        int end[kMaxRuns] = {};
    };

    RECT Bounds() const { return RECT{0, 0, m_width, m_height}; }
    bool Written(const RECT& area) const;
    void FillUnwritten();
    void FollowBands();
    std::size_t SplitAt(int y);
    void AddRun(Band& band, int left, int right);
    void FillBand(Band& band);
    bool Whole(const Band& band) const
    {
        return band.count == 1 && band.begin[0] == 0 && band.end[0] == m_width;
    }
    void NoteWhole(const Band& band);

    int m_width;
    int m_height;
    std::unique_ptr<std::uint32_t[]> m_pixels;
    // The pixels inside hold their values; those outside are zero, not yet
    // written, unless the bands below say they were. Empty until the first
    // write.
    RECT m_written{0, 0, 0, 0};
    // Once the written pixels are no rectangle: the bands of rows, from the
    // top to the bottom (at most one a row), until every row is whole (then
    // m_written is the bounds and this is empty again).
    std::vector<Band> m_bands;
    int m_wholeRows = 0;
};

} // namespace orva::gdi
