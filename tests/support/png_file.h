// Reading and writing 24-bit PNG files of XRGB images, for golden images and
// for looking at what a test drew. Comparing images is golden_image.h's job.
#pragma once

#include "host/headless/screenshot.h"

#include <optional>
#include <string>

namespace orva::test
{

// The headless host's screenshots and the images tests draw are one type.
using Image = host::Screenshot;

bool WritePng(const std::string& path, const Image& image);
std::optional<Image> ReadPng(const std::string& path);

} // namespace orva::test
