// What every art generator does around its drawing: read and parse its text
// art, and write the file it makes, reporting failures on stderr.
#pragma once

#include "text_art.h"

#include <cstdint>
#include <optional>
#include <span>

namespace art
{

// The parsed text art of `path`, or nothing after printing why it is unusable.
std::optional<ArtFile> load_text_art(const char* path);

// Writes `bytes` to `path`; prints a message and returns false when it cannot.
bool save_file(const char* path, std::span<const std::uint8_t> bytes);

// Prints "path: error" and returns the generators' failure status.
int report_failure(const char* path, const std::string& error);

} // namespace art
