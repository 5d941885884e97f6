// Reads a packed device-independent bitmap (a BITMAP resource, or the image
// of an icon) laid out as Windows stores it: header, colour masks, palette,
// pixel rows. It only describes the bytes; turning them into a bitmap of the
// screen's format is LoadBitmap's job.
#pragma once

#include "../windef.h"

#include <optional>
#include <span>
#include <vector>

namespace orva::kernel
{

// Compression values of the bitmap header that this reader accepts.
inline constexpr DWORD kDibRgb = 0;       // BI_RGB
inline constexpr DWORD kDibBitfields = 3; // BI_BITFIELDS

struct Dib
{
    LONG width = 0;       // pixels, > 0
    LONG height = 0;      // pixel rows, > 0
    bool topDown = false; // rows stored top row first (a negative header height)
    WORD bitCount = 0;    // 1, 4, 8, 16, 24 or 32
    DWORD compression = kDibRgb;
    // Channel masks for 16 and 32 bits per pixel (BI_RGB gets 5-5-5 or 8-8-8).
    DWORD redMask = 0, greenMask = 0, blueMask = 0;
    std::vector<COLORREF> palette; // the colour table, as RGB() values
    std::span<const BYTE> info;    // header, masks and colour table as stored
    std::span<const BYTE> bits;    // height * stride bytes of pixel rows as stored
    std::size_t stride = 0;        // bytes per stored row (a multiple of 4)

    // The row shown at `y` (0 is the top of the picture), whatever the storage order.
    std::span<const BYTE> Row(LONG y) const;
    // Palette index at (x, y) for 1, 4 and 8 bits per pixel; 0 otherwise.
    BYTE IndexAt(LONG x, LONG y) const;
    // The palette indexes of the row shown at `y`, left to right, as IndexAt
    // gives them; `out` takes the first out.size() of its width pixels.
    void IndexesOfRow(LONG y, std::span<BYTE> out) const;
    // Colour at (x, y) as the picture shows it; an index past the colour
    // table reads as black. Callers keep x and y within the picture.
    COLORREF ColorAt(LONG x, LONG y) const;
};

// Bytes per row of a DIB: rows are padded to whole DWORDs.
std::size_t DibStride(LONG width, WORD bitCount);

// Parses a packed DIB (BITMAPINFOHEADER, BITMAPV4HEADER, BITMAPV5HEADER or
// BITMAPCOREHEADER, then masks, colour table and pixels). Fails on anything
// truncated, inconsistent or compressed (RLE, JPEG, PNG).
std::optional<Dib> ParseDib(std::span<const BYTE> packed);

// An icon or cursor image (RT_ICON data): a DIB whose header counts the
// colour rows and the 1-bit AND mask rows together, the mask following the
// colour pixels.
struct IconImage
{
    Dib color;                  // the XOR image, height = the icon's height
    std::span<const BYTE> mask; // height rows of 1 bit per pixel, same order
    std::size_t maskStride = 0;

    // True where the AND mask is set (the screen shows through, XORed with colour).
    bool MaskAt(LONG x, LONG y) const;
};

std::optional<IconImage> ParseIconImage(std::span<const BYTE> data);

} // namespace orva::kernel
