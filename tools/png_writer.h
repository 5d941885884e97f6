// Writes PNG files for the tools that make pictures: the desktop icons and the
// README's screenshot.
#pragma once

#include <cstdint>
#include <span>

namespace orva::tools
{

// `pixels` holds width x height pixels, rows top to bottom, as 0xAARRGGBB;
// with `alpha` false the top byte is ignored and the file has no alpha
// channel. Prints why and returns false when the file cannot be written.
bool WritePng(const char* path, int width, int height, std::span<const std::uint32_t> pixels,
              bool alpha);

} // namespace orva::tools
