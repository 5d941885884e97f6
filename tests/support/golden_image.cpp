#include "golden_image.h"

#include "gdi/window_surface.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace orva::test
{
namespace
{

// The build names the source tree, so a test binary run by hand from any
// folder finds its goldens.
std::string SourcePath(const std::string& relative)
{
    return (std::filesystem::path(ORVA_GOLDEN_SOURCE_DIR) / relative).string();
}

bool UpdateRequested()
{
    const char* flag = std::getenv("ORVA_UPDATE_GOLDEN");
    return flag != nullptr && std::string(flag) == "1";
}

std::string Hex(std::uint32_t p)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06X", p & 0xFFFFFFu);
    return text;
}

// Red where the images differ, a faded copy of the expected image elsewhere.
Image Difference(const Image& actual, const Image& expected)
{
    Image diff;
    diff.width = std::max(actual.width, expected.width);
    diff.height = std::max(actual.height, expected.height);
    diff.pixels.assign(static_cast<std::size_t>(diff.width) * static_cast<std::size_t>(diff.height),
                       0xFF0000u);
    for (int y = 0; y < diff.height; ++y)
        for (int x = 0; x < diff.width; ++x)
        {
            bool inBoth =
                x < actual.width && y < actual.height && x < expected.width && y < expected.height;
            if (!inBoth || actual.at(x, y) != expected.at(x, y))
                continue;
            std::uint32_t p = expected.at(x, y);
            std::uint32_t faded = 0;
            for (int shift = 0; shift <= 16; shift += 8)
                faded |= ((((p >> shift) & 0xFFu) + 0x2FEu) / 4u) << shift;
            diff.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(diff.width) +
                        static_cast<std::size_t>(x)] = faded;
        }
    return diff;
}

} // namespace

Image CaptureBitmap(HBITMAP bitmap)
{
    Image image;
    if (auto view = orva::gdi::ReadBitmapPixels(bitmap))
    {
        image.width = view->width;
        image.height = view->height;
        image.pixels.assign(view->pixels.begin(), view->pixels.end());
    }
    return image;
}

::testing::AssertionResult MatchesGolden(const Image& actual, const std::string& goldenPath)
{
    const std::string path = SourcePath(goldenPath);
    if (UpdateRequested())
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (!WritePng(path, actual))
            return ::testing::AssertionFailure() << "cannot write golden image " << path;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    auto expected = ReadPng(path);
    if (!expected)
        return ::testing::AssertionFailure()
               << "no golden image " << path << " (run with ORVA_UPDATE_GOLDEN=1 to make it)";
    std::ostringstream report;
    long differing = 0;
    RECT box{actual.width, actual.height, 0, 0};
    if (actual.width != expected->width || actual.height != expected->height)
    {
        report << "size " << actual.width << "x" << actual.height << ", golden " << expected->width
               << "x" << expected->height << "\n";
        differing = 1;
    }
    else
    {
        for (int y = 0; y < actual.height; ++y)
            for (int x = 0; x < actual.width; ++x)
            {
                if (actual.at(x, y) == expected->at(x, y))
                    continue;
                if (differing < 10)
                    report << "  (" << x << ", " << y << "): " << Hex(actual.at(x, y))
                           << ", golden " << Hex(expected->at(x, y)) << "\n";
                ++differing;
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            }
        if (differing > 0)
            report << differing << " pixels differ, within x " << box.left << ".." << box.right - 1
                   << ", y " << box.top << ".." << box.bottom - 1 << "\n";
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    const auto stem = std::filesystem::path(goldenPath).stem().string();
    const auto dir = std::filesystem::absolute("golden-failures");
    std::filesystem::create_directories(dir);
    const auto base = (dir / stem).string();
    WritePng(base + ".actual.png", actual);
    WritePng(base + ".expected.png", *expected);
    WritePng(base + ".diff.png", Difference(actual, *expected));
    return ::testing::AssertionFailure()
           << goldenPath << " differs:\n"
           << report.str() << "see " << base << ".{actual,expected,diff}.png";
}

} // namespace orva::test
