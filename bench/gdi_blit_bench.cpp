// Block transfers the calculator makes on every paint: the word strip's
// 640 x 30 copy to the window, one 20 x 30 slice from the glyph strip, and the
// key's five-step transparent glyph. Each reports its time as a multiple of a
// plain memcpy of the same pixels (counter "x_memcpy").
#include "gdi/window_surface.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

// A stand-in for a bitmap's pixels in memory: as many pixels, rows as far
// apart, and the first at the same offset within a page, so that memcpy meets
// the cache as a copy between the bitmaps themselves would.
class LaidOutLike
{
public:
    explicit LaidOutLike(HBITMAP bitmap)
    {
        const auto pixels = orva::gdi::ReadBitmapPixels(bitmap);
        stride = static_cast<std::size_t>(pixels->width);
        m_storage.assign(pixels->pixels.size() + kPage / sizeof(std::uint32_t), 1);
        const auto want = reinterpret_cast<std::uintptr_t>(pixels->pixels.data()) % kPage;
        const auto have = reinterpret_cast<std::uintptr_t>(m_storage.data()) % kPage;
        first = m_storage.data() + (want + kPage - have) % kPage / sizeof(std::uint32_t);
    }
    std::uint32_t* At(POINT p) const
    {
        return first + static_cast<std::size_t>(p.y) * stride + static_cast<std::size_t>(p.x);
    }

    std::uint32_t* first = nullptr;
    std::size_t stride = 0;

private:
    static constexpr std::uintptr_t kPage = 4096;
    std::vector<std::uint32_t> m_storage;
};

// Nanoseconds for memcpy of `rows` rows of `width` pixels from `fromAt` in a
// bitmap's pixels to `toAt` in another's, laid out as the two bitmaps are:
// rows a power of two apart would slow memcpy through cache aliasing and
// flatter the blit. The best of several rounds after one to warm up, so that
// a slow start (a cold cache, a processor raising its clock) does not either.
double MemcpyNanoseconds(HBITMAP from, POINT fromAt, HBITMAP to, POINT toAt, int width, int rows)
{
    const LaidOutLike source(from), target(to);
    // Hidden from the compiler, so that it calls memcpy as the blit does instead
    // of inlining a copy of a known size (as rep movsq, slow for short rows).
    auto bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    benchmark::DoNotOptimize(bytes);
    const int repeats = 20000, rounds = 5;
    double best = 0;
    for (int round = 0; round <= rounds; ++round)
    {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < repeats; ++i)
        {
            const std::uint32_t* in = source.At(fromAt);
            std::uint32_t* out = target.At(toAt);
            for (int y = 0; y < rows; ++y, in += source.stride, out += target.stride)
                std::memcpy(out, in, bytes);
            benchmark::ClobberMemory();
        }
        std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        if (round == 1 || (round > 1 && spent.count() < best))
            best = spent.count(); // round 0 only warms up
    }
    benchmark::DoNotOptimize(target.first);
    return best / repeats;
}

struct Scene
{
    Scene()
    {
        surface = CreateBitmap(700, 60, 1, 32, nullptr);
        paint = orva::gdi::CreateSurfaceDC(surface, POINT{0, 0}, {});
        glyphs = CreateCompatibleDC(paint);
        strip = CreateCompatibleBitmap(paint, 900, 30);
        oldStrip = SelectObject(glyphs, strip);
        PatBlt(glyphs, 0, 0, 900, 30, WHITENESS);
        compose = CreateCompatibleDC(paint);
        composed = CreateCompatibleBitmap(paint, 640, 30);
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
    const double memcpyNs =
        MemcpyNanoseconds(scene.composed, POINT{0, 0}, scene.surface, POINT{10, 10}, 640, 30);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        BitBlt(scene.paint, 10, 10, 640, 30, scene.compose, 0, 0, SRCCOPY);
    Report(state, memcpyNs, std::chrono::steady_clock::now() - start);
}
BENCHMARK(StripToWindow);

void SliceCopy(benchmark::State& state)
{
    Scene scene;
    const double memcpyNs =
        MemcpyNanoseconds(scene.strip, POINT{34, 0}, scene.composed, POINT{620, 0}, 20, 30);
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
    // The copy of the key's face into a work bitmap, which each run makes anew.
    HBITMAP layout = CreateCompatibleBitmap(scene.paint, 30, 30);
    const double memcpyNs =
        MemcpyNanoseconds(scene.surface, POINT{3, 3}, layout, POINT{0, 0}, 30, 30);
    DeleteObject(layout);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        HDC item = scene.paint;
        HDC glyph = CreateCompatibleDC(item), mask = CreateCompatibleDC(item),
            work = CreateCompatibleDC(item);
        HBITMAP maskBitmap = CreateBitmap(30, 30, 1, 1, nullptr);
        HBITMAP workBitmap = CreateCompatibleBitmap(item, 30, 30);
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
