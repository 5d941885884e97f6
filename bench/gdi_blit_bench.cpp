// Block transfers the calculator makes on every paint: the word strip's
// 640 x 30 copy to the window, one 20 x 30 slice from the glyph strip, and the
// key's five-step transparent glyph. Each reports its time as a multiple of a
// plain memcpy of the same pixels (counter "x_memcpy").
#include "gdi/window_surface.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace
{

// Nanoseconds for memcpy of `rows` rows of `width` pixels from an image whose
// rows are `fromStride` pixels apart to one whose rows are `toStride` apart,
// the strides of the two bitmaps the blit works on: rows a power of two
// apart would slow memcpy through cache aliasing and flatter the blit.
double MemcpyNanoseconds(int width, int rows, int fromStride, int toStride)
{
    const auto from = static_cast<std::size_t>(fromStride);
    const auto to = static_cast<std::size_t>(toStride);
    std::vector<std::uint32_t> a(from * static_cast<std::size_t>(rows), 1),
        b(to * static_cast<std::size_t>(rows), 2);
    const int repeats = 20000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
    {
        for (int y = 0; y < rows; ++y)
            std::memcpy(&b[static_cast<std::size_t>(y) * to],
                        &a[static_cast<std::size_t>(y) * from],
                        static_cast<std::size_t>(width) * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
    }
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(b.data());
    return spent.count() / repeats;
}

// The widths of the scene's bitmaps, which are their row strides in pixels.
constexpr int kSurfaceWidth = 700;
constexpr int kStripWidth = 900;
constexpr int kComposedWidth = 640;
constexpr int kWorkWidth = 30;

struct Scene
{
    Scene()
    {
        surface = CreateBitmap(kSurfaceWidth, 60, 1, 32, nullptr);
        paint = orva::gdi::CreateSurfaceDC(surface, POINT{0, 0}, {});
        glyphs = CreateCompatibleDC(paint);
        strip = CreateCompatibleBitmap(paint, kStripWidth, 30);
        oldStrip = SelectObject(glyphs, strip);
        PatBlt(glyphs, 0, 0, kStripWidth, 30, WHITENESS);
        compose = CreateCompatibleDC(paint);
        composed = CreateCompatibleBitmap(paint, kComposedWidth, 30);
        oldComposed = SelectObject(compose, composed);
    }
    ~Scene()
    {
        SelectObject(glyphs, oldStrip);
        SelectObject(compose, oldComposed);
        DeleteDC(glyphs);
        DeleteDC(compose);
        DeleteObject(strip);
        DeleteObject(composed);
        DeleteDC(paint);
        DeleteObject(surface);
    }
    HBITMAP surface, strip, composed;
    HDC paint, glyphs, compose;
    HGDIOBJ oldStrip, oldComposed;
};

void Report(benchmark::State& state, double memcpyNs, std::chrono::steady_clock::duration spent)
{
    double ns = std::chrono::duration<double, std::nano>(spent).count() /
                static_cast<double>(state.iterations());
    state.counters["x_memcpy"] = ns / memcpyNs;
}

void StripToWindow(benchmark::State& state)
{
    Scene scene;
    const double memcpyNs = MemcpyNanoseconds(640, 30, kComposedWidth, kSurfaceWidth);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        BitBlt(scene.paint, 10, 10, 640, 30, scene.compose, 0, 0, SRCCOPY);
    Report(state, memcpyNs, std::chrono::steady_clock::now() - start);
}
BENCHMARK(StripToWindow);

void SliceCopy(benchmark::State& state)
{
    Scene scene;
    const double memcpyNs = MemcpyNanoseconds(20, 30, kStripWidth, kComposedWidth);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        BitBlt(scene.compose, 620, 0, 20, 30, scene.glyphs, 34, 0, SRCCOPY);
    Report(state, memcpyNs, std::chrono::steady_clock::now() - start);
}
BENCHMARK(SliceCopy);

// The whole routine as the key runs it, objects made and deleted each time.
void TransparentGlyph(benchmark::State& state)
{
    Scene scene;
    const COLORREF background = RGB(169, 180, 186);
    // The copy of the key's face into the work bitmap, row for row.
    const double memcpyNs = MemcpyNanoseconds(30, 30, kSurfaceWidth, kWorkWidth);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        HDC item = scene.paint;
        HDC glyph = CreateCompatibleDC(item), mask = CreateCompatibleDC(item),
            work = CreateCompatibleDC(item);
        HBITMAP maskBitmap = CreateBitmap(30, 30, 1, 1, nullptr);
        HBITMAP workBitmap = CreateCompatibleBitmap(item, kWorkWidth, 30);
        HGDIOBJ oldGlyph = SelectObject(glyph, scene.strip);
        HGDIOBJ oldMask = SelectObject(mask, maskBitmap);
        HGDIOBJ oldWork = SelectObject(work, workBitmap);
        BitBlt(work, 0, 0, 30, 30, item, 3, 3, SRCCOPY);
        SetBkColor(glyph, background);
        BitBlt(mask, 0, 0, 30, 30, glyph, 30, 0, SRCCOPY);
        BitBlt(work, 0, 0, 30, 30, glyph, 30, 0, SRCINVERT);
        BitBlt(work, 0, 0, 30, 30, mask, 0, 0, SRCAND);
        BitBlt(work, 0, 0, 30, 30, glyph, 30, 0, SRCINVERT);
        BitBlt(item, 3, 3, 30, 30, work, 0, 0, SRCCOPY);
        SelectObject(glyph, oldGlyph);
        SelectObject(mask, oldMask);
        SelectObject(work, oldWork);
        DeleteDC(glyph);
        DeleteDC(mask);
        DeleteDC(work);
        DeleteObject(maskBitmap);
        DeleteObject(workBitmap);
    }
    Report(state, memcpyNs, std::chrono::steady_clock::now() - start);
}
BENCHMARK(TransparentGlyph);

} // namespace
