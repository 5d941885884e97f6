// The glyph strips as built in the art folder, read back as images: what the
// screen is compared with, so a fault in loading or painting the program's
// own copy of a strip cannot hide itself.
#pragma once

#include "glyph_strip.h"
#include "png_file.h"

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace orva::test
{

enum class Strip
{
    Color,
    Black,
};

const char* NameOf(Strip strip);
std::ostream& operator<<(std::ostream& out, Strip strip); // its name

constexpr int kCellSize = GLYPH_SIZE; // cell i: columns 30 i ... 30 i + 29
// The strips' background as an image holds it, 0x00RRGGBB.
constexpr std::uint32_t kBackground = (GetRValue(BACKGROUND_COLOR) << 16) |
                                      (GetGValue(BACKGROUND_COLOR) << 8) |
                                      GetBValue(BACKGROUND_COLOR);

// The art folder is the build's, or the one this variable names: a program
// run as another user reads copies it can reach, wherever the build is.
inline constexpr const char* kArtFolderVariable = "ORVA_TEST_ART_DIR";
// Copies the build's strips into `folder`.
void CopyStripsTo(const std::filesystem::path& folder);

// The 900 x 30 strip; a missing file stops the test program with a message.
const Image& StripImage(Strip strip);

// Pixel (x, y) of cell `cell`, 0x00RRGGBB.
std::uint32_t CellPixel(Strip strip, int cell, int x, int y);

} // namespace orva::test
