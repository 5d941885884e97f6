// Bitmaps from device-independent bits: LoadBitmap (a BITMAP resource at the
// screen's depth) and CreateDIBitmap.
#include "device_context.h"
#include "dib_conversion.h"
#include "pixel_format.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <array>
#include <cstring>
#include <vector>

namespace orva::gdi
{
namespace
{

// A palettised picture row by row through its palette, turned into pixels
// once; an index past the colour table is black.
void CopyPalettised(const orva::kernel::Dib& dib, bool mono, Bitmap& bitmap)
{
    // Built once from the palette, so each pixel costs one lookup. Because the table is indexed by
    // a byte, it covers every possible index.
    std::array<std::uint32_t, 256> pixelOf{};
    for (std::size_t i = 0; i < dib.palette.size() && i < pixelOf.size(); ++i)
        pixelOf[i] = PixelFor(dib.palette[i], mono);
    std::vector<BYTE> indexes(static_cast<std::size_t>(dib.width));
    for (LONG y = 0; y < dib.height; ++y)
    {
        // Fills one index per column of row y into the vector, which was sized to the width once.
        dib.IndexesOfRow(y, indexes);
        std::uint32_t* out = bitmap.pixels.Row(0, y);
        const BYTE* in = indexes.data();
        const std::size_t width = indexes.size();
        // Four at a time: the loop's own steps would cost as much as the lookups.
        std::size_t x = 0;
        for (; x + 4 <= width; x += 4)
        {
            out[x] = pixelOf[in[x]];
            out[x + 1] = pixelOf[in[x + 1]];
            out[x + 2] = pixelOf[in[x + 2]];
            out[x + 3] = pixelOf[in[x + 3]];
        }
        // The last zero to three pixels when the width is not a multiple of four.
        for (; x < width; ++x)
            out[x] = pixelOf[in[x]];
    }
}

void CopyTrueColor(const orva::kernel::Dib& dib, bool mono, Bitmap& bitmap)
{
    // Above 8 bits there is no palette, so each pixel's colour is converted on its own.
    for (LONG y = 0; y < dib.height; ++y)
    {
        std::uint32_t* out = bitmap.pixels.Row(0, y);
        for (LONG x = 0; x < dib.width; ++x)
            out[x] = PixelFor(dib.ColorAt(x, y), mono);
    }
}

} // namespace

HBITMAP BitmapFromDib(const orva::kernel::Dib& dib, bool mono)
{
    // Going through CreateBitmap gives either monochrome or the screen's 32-bit format. A null
    // from FindBitmap covers CreateBitmap's failure.
    HBITMAP h = CreateBitmap(dib.width, dib.height, 1, mono ? 1 : 32, nullptr);
    Bitmap* bitmap = FindBitmap(h);
    if (bitmap == nullptr)
        return nullptr;
    // Called for the whole picture before any row is written through Row.
    bitmap->pixels.ReadyToOverwrite(RECT{0, 0, dib.width, dib.height});
    if (dib.bitCount <= 8)
        CopyPalettised(dib, mono, *bitmap);
    else
        CopyTrueColor(dib, mono, *bitmap);
    return h;
}

} // namespace orva::gdi

using namespace orva::gdi;

HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName)
{
    if (hInstance == nullptr) // the system's own OEM bitmaps are not provided
    {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    HRSRC found = FindResourceA(hInstance, lpBitmapName, RT_BITMAP);
    if (found == nullptr)
        return nullptr;
    HGLOBAL loaded = LoadResource(hInstance, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(hInstance, found);
    if (bytes == nullptr)
        return nullptr;
    // Read within the resource's own size. LoadBitmap always makes the bitmap at the screen's
    // depth, never monochrome.
    auto dib = orva::kernel::ParseDib(std::span(static_cast<const BYTE*>(bytes), size));
    if (!dib)
    {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    return BitmapFromDib(*dib, false);
}

HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* pbmih, DWORD flInit,
                              const void* pjBits, const BITMAPINFO* pbmi, UINT iUsage)
{
    DeviceContext* dc = hdc != nullptr ? CheckedDC(hdc) : nullptr;
    if ((hdc != nullptr && dc == nullptr) || pbmih == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Like CreateCompatibleBitmap: a memory DC still holding its 1 x 1 bitmap
    // makes a monochrome one.
    bool mono = false;
    if (dc != nullptr && dc->memory)
    {
        Bitmap* selected = TargetOf(*dc);
        mono = selected == nullptr || selected->mono;
    }
    const LONG width = pbmih->biWidth;
    // A negative height marks a top-down DIB; only its magnitude sizes the bitmap.
    const LONG height = pbmih->biHeight < 0 ? -pbmih->biHeight : pbmih->biHeight;
    // Without CBM_INIT no bits are read, and CreateBitmap's rules apply: a zero size gives a 1 x 1
    // monochrome bitmap.
    if (!(flInit & CBM_INIT))
        return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
    if (pjBits == nullptr || pbmi == nullptr || iUsage != DIB_RGB_COLORS ||
        pbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || width <= 0 || height <= 0 ||
        static_cast<long long>(width) * height > 64LL * 1024 * 1024)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Lay the pieces out as a packed DIB so that one reader checks them all.
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    // Uses biClrUsed if it is set, otherwise 2^bitCount for 8 bits or fewer (16 for 4 bits),
    // otherwise none.
    std::size_t colors = h.biClrUsed;
    if (colors == 0 && h.biBitCount <= 8)
        colors = std::size_t{1} << h.biBitCount;
    if (colors > 256)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // With a plain 40-byte header, BI_BITFIELDS puts its three DWORD masks after the header;
    // larger headers hold them inside.
    std::size_t masks =
        h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    // An 8-bit DIB with a 40-byte header and no biClrUsed gives 40 + 256 x 4 = 1064 bytes. The
    // caller's buffers must be that large.
    std::size_t infoSize = h.biSize + masks + colors * sizeof(RGBQUAD);
    std::size_t bitsSize =
        orva::kernel::DibStride(width, h.biBitCount) * static_cast<std::size_t>(height);
    std::vector<BYTE> packed(infoSize + bitsSize);
    std::memcpy(packed.data(), pbmi, infoSize);
    std::memcpy(packed.data() + infoSize, pjBits, bitsSize);
    // The DIB parsed is pbmi's copy, so its header sets the bitmap's size and format.
    auto dib = orva::kernel::ParseDib(packed);
    if (!dib)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return BitmapFromDib(*dib, mono);
}
