// Pixel-for-pixel comparison against committed golden PNGs. A mismatch says
// where the images differ and writes the actual, expected and difference
// images into golden-failures/ in the test's working directory; a comparison
// never writes a golden. Taking an actual image as the new golden is
// tools/accept_goldens's job, done by a person who looked at it.
#pragma once

#include "png_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace orva::test
{

// The pixels of a bitmap (monochrome ones as black and white).
Image CaptureBitmap(HBITMAP bitmap);

// Compares `actual` with `goldenPath`, a path relative to the source tree
// (e.g. "tests/win32/gdi/golden/push_released.png").
::testing::AssertionResult MatchesGolden(const Image& actual, const std::string& goldenPath);

} // namespace orva::test
