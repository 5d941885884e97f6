// Device-dependent bitmaps: the screen's 32-bit format and monochrome, made
// empty, from packed bits or to match a device context, and their bits read
// back in the documented DDB layout (rows padded to a WORD).
#include "device_context.h"
#include "pixel_format.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <cstring>

using namespace orva::gdi;

namespace
{

// Large enough for any window, small enough that a corrupt size cannot
// exhaust memory.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// Row size in bytes, rounded up to a whole WORD: 10 monochrome pixels take 2 bytes, and 3 pixels
// at 32 bits take 12.
LONG WidthBytes(const Bitmap& b)
{
    return ((b.width * b.bitsPixel() + 15) / 16) * 2;
}

HBITMAP NewBitmap(int width, int height, bool mono)
{
    if (width < 0 || height < 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (width == 0 || height == 0) // documented: a 1 x 1 monochrome bitmap
        width = height = 1, mono = true;
    // Checked before anything is allocated; the 1 x 1 case above always passes.
    if (static_cast<long long>(width) * height > kMaxPixels)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // A null handle from AddObject is reported as out of memory.
    HBITMAP h = static_cast<HBITMAP>(AddObject(std::make_unique<Bitmap>(width, height, mono)));
    if (h == nullptr)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return h;
}

void ReadBits(Bitmap& b, const BYTE* bits, std::size_t size)
{
    const auto stride = static_cast<std::size_t>(WidthBytes(b));
    for (int y = 0; y < b.height; ++y)
    {
        // Stops at the first row that does not fit whole in `size`. Earlier rows are set; later
        // rows keep their pixels.
        if ((static_cast<std::size_t>(y) + 1) * stride > size)
            return;
        const BYTE* row = bits + static_cast<std::size_t>(y) * stride;
        // Each row is readied for overwriting before it is written through Row.
        b.pixels.ReadyToOverwrite(RECT{0, y, b.width, y + 1});
        std::uint32_t* out = b.pixels.Row(0, y);
        for (int x = 0; x < b.width; ++x)
        {
            if (b.mono)
                out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? kWhitePixel : 0u;
            else
            {
                const BYTE* p = row + x * 4; // blue, green, red, unused
                // The fourth byte is dropped: blue goes to the low byte and red to bits 16 to 23.
                out[x] = static_cast<std::uint32_t>(p[0]) |
                         (static_cast<std::uint32_t>(p[1]) << 8) |
                         (static_cast<std::uint32_t>(p[2]) << 16);
            }
        }
    }
}

} // namespace

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount,
                            const void* lpBits)
{
    UINT depth = nPlanes * nBitCount;
    if (nPlanes != 1 || (depth != 1 && depth != 32))
    {
        // Only the two formats this display has: monochrome and the screen's own.
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HBITMAP h = NewBitmap(nWidth, nHeight, depth == 1);
    // For the 1 x 1 bitmap that a zero size makes, lpBits is ignored.
    if (h != nullptr && lpBits != nullptr && nWidth > 0 && nHeight > 0)
    {
        Bitmap& b = *FindBitmap(h);
        ReadBits(b, static_cast<const BYTE*>(lpBits),
                 static_cast<std::size_t>(WidthBytes(b)) * static_cast<std::size_t>(b.height));
    }
    return h;
}

HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* pbm)
{
    if (pbm == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateBitmap(pbm->bmWidth, pbm->bmHeight, pbm->bmPlanes, pbm->bmBitsPixel, pbm->bmBits);
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr)
        return nullptr;
    // A memory DC makes bitmaps like the one selected into it: monochrome while
    // it still holds its initial 1 x 1 bitmap.
    bool mono = false;
    // A DC that is not a memory DC makes bitmaps in the screen's 32-bit format.
    if (dc->memory)
    {
        Bitmap* selected = TargetOf(*dc);
        mono = selected == nullptr || selected->mono;
    }
    return NewBitmap(cx, cy, mono);
}

LONG WINAPI GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits)
{
    Bitmap* b = FindBitmap(hbit);
    if (b == nullptr || cb < 0)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const LONG stride = WidthBytes(*b);
    const LONG total = stride * b->height;
    // A null buffer asks only for the size that all rows need.
    if (lpvBits == nullptr)
        return total;
    auto* out = static_cast<BYTE*>(lpvBits);
    LONG written = 0;
    // Only whole rows that fit in cb are copied: with stride 4, 3 rows and cb 10, two rows go out
    // and 8 is returned.
    for (int y = 0; y < b->height && written + stride <= cb; ++y, written += stride)
    {
        BYTE* row = out + written;
        // Zeroed first, so padding, each pixel's fourth byte and clear monochrome bits are all 0.
        std::memset(row, 0, static_cast<std::size_t>(stride));
        b->pixels.ReadyToRead(RECT{0, y, b->width, y + 1});
        const std::uint32_t* in = b->pixels.Row(0, y);
        for (int x = 0; x < b->width; ++x)
        {
            if (b->mono)
            {
                // Any nonzero pixel counts as a set bit.
                if (in[x] != 0)
                    row[x / 8] = static_cast<BYTE>(row[x / 8] | (0x80 >> (x % 8)));
            }
            else
            {
                row[x * 4 + 0] = static_cast<BYTE>(in[x]);
                row[x * 4 + 1] = static_cast<BYTE>(in[x] >> 8);
                row[x * 4 + 2] = static_cast<BYTE>(in[x] >> 16);
            }
        }
    }
    return written;
}

LONG WINAPI SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits)
{
    Bitmap* b = FindBitmap(hbm);
    if (b == nullptr || pvBits == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const auto stride = static_cast<DWORD>(WidthBytes(*b));
    ReadBits(*b, static_cast<const BYTE*>(pvBits), cb);
    // Reports whole rows, capped at the height: stride 12, 5 rows and cb 40 give 3 rows, or 36
    // bytes.
    DWORD rows = stride == 0 ? 0 : cb / stride;
    if (rows > static_cast<DWORD>(b->height))
        rows = static_cast<DWORD>(b->height);
    return static_cast<LONG>(rows * stride);
}
