/*
 * Checks a drawn image pixel for pixel against a PNG golden kept in the source tree, and on a
 * mismatch builds a readable report and writes evidence images. MatchesGolden resolves the golden
 * against the source directory, first deletes images left by an earlier failure of the same
 * golden, reads the golden and asks Differences for a report, where an empty report is a pass. On
 * failure it writes the actual image and, when a golden exists, the expected and Difference images
 * at the FailureBase path.
 */
#include "golden_image.h"

#include "gdi/window_surface.h"

#include <algorithm>
#include <cstdio>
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

// Where the images of a failed comparison go: golden-failures/ in the working
// directory, under the golden's own path, so tools/accept_goldens knows which
// golden each actual image would replace.
std::filesystem::path FailureBase(const std::string& goldenPath)
{
    std::filesystem::path relative(goldenPath);
    // "tests/win32/gdi/golden/push_released.png" becomes
    // golden-failures/tests/win32/gdi/golden/push_released, and each written image adds a suffix
    // such as ".actual.png".
    return std::filesystem::absolute("golden-failures") / relative.parent_path() / relative.stem();
}

std::string Written(const std::string& path, const Image& image)
{
    // Gives the path for the message when the write succeeds, or a note in its place, so a failed
    // write never hides the comparison's own result.
    return WritePng(path, image) ? path : "(cannot write " + path + ")";
}

std::string Hex(std::uint32_t p)
{
    char text[8];
    // Only the low 24 bits are printed, as six hex digits, which fit the 8-byte buffer with the
    // terminator.
    std::snprintf(text, sizeof text, "%06X", p & 0xFFFFFFu);
    return text;
}

// Red where the images differ, a faded copy of the expected image elsewhere.
Image Difference(const Image& actual, const Image& expected)
{
    Image diff;
    diff.width = std::max(actual.width, expected.width);
    diff.height = std::max(actual.height, expected.height);
    // Starts all red, so any position lying outside either image shows as a difference.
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
            // Each channel c becomes (c + 766) / 4, mapping 0..255 onto 191..255: black gives 191
            // and white stays 255, so matching areas look pale and the red stands out.
            for (int shift = 0; shift <= 16; shift += 8)
                faded |= ((((p >> shift) & 0xFFu) + 0x2FEu) / 4u) << shift;
            diff.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(diff.width) +
                        static_cast<std::size_t>(x)] = faded;
        }
    return diff;
}

// Where the images differ, in a few lines; empty when they are the same.
std::string Differences(const Image& actual, const Image& expected)
{
    std::ostringstream report;
    // A size mismatch is reported alone; pixels are only compared when both sizes agree.
    if (actual.width != expected.width || actual.height != expected.height)
    {
        report << "size " << actual.width << "x" << actual.height << ", golden " << expected.width
               << "x" << expected.height << "\n";
        return report.str();
    }
    long differing = 0;
    // Starts inverted, with left at the width and right at 0, so the first differing pixel sets
    // all four edges; differences at (3, 2) and (5, 4) report x 3..5, y 2..4.
    RECT box{actual.width, actual.height, 0, 0};
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
        {
            if (actual.at(x, y) == expected.at(x, y))
                continue;
            // Only the first ten differing pixels are listed, but every one is counted for the
            // summary line.
            if (differing < 10)
                report << "  (" << x << ", " << y << "): " << Hex(actual.at(x, y)) << ", golden "
                       << Hex(expected.at(x, y)) << "\n";
            ++differing;
            box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                       std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
        }
    if (differing > 0)
        report << differing << " pixels differ, within x " << box.left << ".." << box.right - 1
               << ", y " << box.top << ".." << box.bottom - 1 << "\n";
    return report.str();
}

} // namespace

Image CaptureBitmap(HBITMAP bitmap)
{
    Image image;
    // When the bitmap's pixels cannot be read, the image is returned with its pixels left empty.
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
    const std::string base = FailureBase(goldenPath).string();
    // Images of an earlier failure would be stale whatever this run shows.
    for (const char* kind : {".actual.png", ".expected.png", ".diff.png"})
    {
        std::error_code ignored;
        // The error_code overload makes a file that is not there no error, as there is usually
        // nothing to remove.
        std::filesystem::remove(base + kind, ignored);
    }
    const auto expected = ReadPng(path);
    // A golden that cannot be read counts as a difference, so a new test fails until its golden is
    // accepted.
    const std::string differences =
        expected ? Differences(actual, *expected) : "no golden image " + path + "\n";
    if (differences.empty())
        return ::testing::AssertionSuccess();

    std::filesystem::create_directories(std::filesystem::path(base).parent_path());
    auto failure = ::testing::AssertionFailure();
    failure << goldenPath << ":\n"
            << differences << "actual image: " << Written(base + ".actual.png", actual) << "\n";
    // With no golden there is nothing to write as expected or diff, so only the actual image is
    // kept.
    if (expected)
        failure << "beside it " << Written(base + ".expected.png", *expected) << " and "
                << Written(base + ".diff.png", Difference(actual, *expected)) << "\n";
    return failure << "to take it as the golden once it looks right: tools/accept_goldens "
                      "<build folder> "
                   << std::filesystem::path(goldenPath).stem().string();
}

} // namespace orva::test
