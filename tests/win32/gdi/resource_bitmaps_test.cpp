// LoadBitmap and icons from resources: small DIBs of our own in a resource
// module, and the program's own glyph strips and icon.
#include "gdi_leak_check.h"

#include "../kernel/res_builder.h"

#include "gdi/window_surface.h"
#include "kernel/module_registry.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace
{

// The same colour as palette entry 3 of SmallDib, which stores it as blue 186, green 180, red 169.
// The bottom row is checked against it.
constexpr COLORREF kBackground = RGB(169, 180, 186);

// A 3 x 2 picture, 8 bits per pixel, bottom-up: top row red, green, blue;
// bottom row the key colour three times.
std::vector<BYTE> SmallDib()
{
    // Width 3 and a positive height of 2, so the rows are stored bottom-up, at 8 bits per pixel
    // with four palette entries. The 40-byte header plus 4 x 4 palette bytes is why
    // CreateDIBitmapFollowsTheDCsFormat finds the bits at offset 56.
    test::Bytes b = test::info_header(3, 2, 8, BI_RGB, 4);
    b.u8(0).u8(0).u8(255).u8(0);     // 0: red (blue, green, red, 0)
    b.u8(0).u8(255).u8(0).u8(0);     // 1: green
    b.u8(255).u8(0).u8(0).u8(0);     // 2: blue
    b.u8(186).u8(180).u8(169).u8(0); // 3: the key colour
    // Each row holds three one-byte indexes and one pad byte, because DIB rows are padded to a
    // multiple of four bytes.
    b.u8(3).u8(3).u8(3).u8(0);       // stored first: the bottom row
    b.u8(0).u8(1).u8(2).u8(0);
    return b;
}

// Builds a resource file in memory that holds one bitmap, type 2 and id 129, and loads it as a
// module. The destructor frees it, and copying is deleted so that the free happens once.
struct ResourceModule
{
    explicit ResourceModule(const std::vector<BYTE>& dib)
    {
        test::Bytes file = test::res_file_start();
        test::add_resource(file, WORD{2}, WORD{129}, dib); // RT_BITMAP
        module = orva::kernel::LoadResourceModule(file.get());
    }
    ~ResourceModule() { orva::kernel::FreeResourceModule(module); }
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;
    HMODULE module;
};

// Reads the bitmap back as packed pixels, top row first, with red in bits 16-23 and blue in bits
// 0-7, and repacks them as a COLORREF. For example, 0xFF0000 becomes RGB(255, 0, 0).
COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    auto view = orva::gdi::ReadBitmapPixels(bitmap);
    std::uint32_t p = view->pixels[static_cast<std::size_t>(y * view->width + x)];
    return RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF);
}

TEST(ResourceBitmaps, LoadBitmapMakesAScreenDepthBitmapTheRightWayUp)
{
    orva::test::GdiLeakCheck leaks;
    ResourceModule res(SmallDib());
    HBITMAP bitmap = LoadBitmap(reinterpret_cast<HINSTANCE>(res.module), MAKEINTRESOURCE(129));
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    // The bitmap is 32 bits per pixel even though the resource has 8.
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // The red, green, blue row was stored last, so finding it at y = 0 shows that the rows were
    // flipped.
    EXPECT_EQ(PixelOf(bitmap, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(bitmap, 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(PixelOf(bitmap, 2, 0), RGB(0, 0, 255));
    EXPECT_EQ(PixelOf(bitmap, 1, 1), kBackground);
    DeleteObject(bitmap);
}

TEST(ResourceBitmaps, MissingAndBrokenBitmapsFail)
{
    orva::test::GdiLeakCheck leaks;
    ResourceModule res(SmallDib());
    auto instance = reinterpret_cast<HINSTANCE>(res.module);
    EXPECT_EQ(LoadBitmap(instance, MAKEINTRESOURCE(130)), nullptr);
    // A null instance finds nothing, even though the program's own module also has a bitmap 129.
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(129)), nullptr);
    std::vector<BYTE> truncated = SmallDib();
    // Cutting three bytes shortens the last pixel row, so the data is shorter than the header
    // declares.
    truncated.resize(truncated.size() - 3);
    ResourceModule broken(truncated);
    EXPECT_EQ(LoadBitmap(reinterpret_cast<HINSTANCE>(broken.module), MAKEINTRESOURCE(129)),
              nullptr);
}

TEST(ResourceBitmaps, CreateDIBitmapFollowsTheDCsFormat)
{
    orva::test::GdiLeakCheck leaks;
    std::vector<BYTE> dib = SmallDib();
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    const BYTE* bits = dib.data() + 40 + 4 * 4;
    HDC memory = CreateCompatibleDC(nullptr);
    // A memory DC with its 1 x 1 bitmap makes monochrome bitmaps.
    HBITMAP mono = CreateDIBitmap(memory, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
    BITMAP bm{};
    GetObject(mono, sizeof bm, &bm);
    // A compatible DC made from no DC still holds its 1 x 1 monochrome bitmap, and that decides
    // the depth.
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HBITMAP surface = CreateBitmap(1, 1, 1, 32, nullptr);
    // A surface DC on a 32-bit bitmap is the display case, so CreateDIBitmap follows its 32-bit
    // depth.
    HDC display = orva::gdi::CreateSurfaceDC(surface, POINT{0, 0}, {});
    HBITMAP color = CreateDIBitmap(display, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
    GetObject(color, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(PixelOf(color, 2, 0), RGB(0, 0, 255));
    DeleteObject(mono);
    DeleteObject(color);
    DeleteDC(display);
    DeleteObject(surface);
    DeleteDC(memory);
}

// A 2 x 2 icon image: colour pixels white, red / black, black; the AND mask
// transparent on the bottom row.
std::vector<BYTE> SmallIconImage()
{
    // The height of 4 is the 2 colour rows plus the 2 mask rows, with three palette entries.
    test::Bytes b = test::info_header(2, 4, 8, BI_RGB, 3); // height counts both halves
    b.u8(0).u8(0).u8(0).u8(0);                             // 0: black
    b.u8(255).u8(255).u8(255).u8(0);                       // 1: white
    b.u8(0).u8(0).u8(255).u8(0);                           // 2: red
    b.u8(0).u8(0).u8(0).u8(0);                             // colour rows, bottom first: black black
    b.u8(1).u8(2).u8(0).u8(0);                             // top: white red
    // The mask is 1 bit per pixel, and each row is padded to 32 bits. Here 0xC0 sets the first two
    // pixels, so the whole bottom row is transparent.
    b.u8(0xC0).u8(0).u8(0).u8(0); // mask rows, bottom first: both transparent
    b.u32(0);                     // top: both opaque
    return b;
}

TEST(Icons, DrawIconShowsTheImageWhereTheMaskIsClearAndTheScreenElsewhere)
{
    orva::test::GdiLeakCheck leaks;
    std::vector<BYTE> image = SmallIconImage();
    // TRUE asks for an icon rather than a cursor, and the sizes of 0 keep the image's own 2 x 2.
    HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE,
                                          0x00030000, 0, 0, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr);
    HBITMAP surface = CreateBitmap(4, 4, 1, 32, nullptr);
    HDC dc = orva::gdi::CreateSurfaceDC(surface, POINT{0, 0}, {});
    const RECT all{0, 0, 4, 4};
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    FillRect(dc, &all, green);
    // The icon is drawn at (1, 1), so its top row lands on y = 1 and its transparent bottom row on
    // y = 2, where the green shows through.
    ASSERT_TRUE(DrawIconEx(dc, 1, 1, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 2), RGB(0, 128, 0)); // transparent
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 128, 0));

    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObject(info.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Both bitmaps are deleted before the copy is drawn, so the copy has to keep its own pictures.
    HICON copy = CreateIconIndirect(&info);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    ASSERT_NE(copy, nullptr);
    FillRect(dc, &all, green);
    // Stretched to 4 x 4, each image pixel covers 2 x 2. Red from image (1, 0) reaches (3, 0), and
    // the transparent bottom row covers y = 2 and y = 3.
    ASSERT_TRUE(DrawIconEx(dc, 0, 0, copy, 4, 4, 0, nullptr, DI_NORMAL)); // stretched
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 3, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 128, 0));

    EXPECT_TRUE(DestroyIcon(copy));
    EXPECT_TRUE(DestroyIcon(icon));
    // The handle is gone after the first destroy, so a second destroy and a draw both fail.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, icon));
    DeleteObject(green);
    DeleteDC(dc);
    DeleteObject(surface);
}

TEST(Icons, BrokenIconImagesFail)
{
    orva::test::GdiLeakCheck leaks;
    std::vector<BYTE> image = SmallIconImage();
    // Removing four bytes drops the top mask row.
    image.resize(image.size() - 4);
    EXPECT_EQ(CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE,
                                       0x00030000, 0, 0, LR_DEFAULTCOLOR),
              nullptr);
    EXPECT_EQ(CreateIconFromResourceEx(nullptr, 0, TRUE, 0x00030000, 0, 0, 0), nullptr);
}

} // namespace
