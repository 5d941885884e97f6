// The run every art generator shares: its command line (the text art, then the
// files it makes), reading and parsing the art, and writing the files, saying
// on stderr what went wrong. What the files hold is each generator's own.
#pragma once

#include "text_art.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orva::tools
{

using FileBytes = std::vector<std::uint8_t>;

// Turns the art into the bytes of each file to make, in the order the command
// line names the files; false, with `error` saying why, when the art is unusable.
using ArtMaker = bool (*)(const ArtFile& art, std::vector<FileBytes>& files, std::string& error);

struct ArtGenerator
{
    const char* program;  // as the usage line names it
    const char* operands; // the usage line's names of the text art and the files made
    int fileCount;
    ArtMaker make;
};

// Runs `generator` on its command line; returns the exit status.
int RunArtGenerator(const ArtGenerator& generator, int argc, char** argv);

// The parsed text art of `path`, or nothing after printing why it is unusable.
std::optional<ArtFile> LoadTextArt(const char* path);

} // namespace orva::tools
