// Reads a compiled resource file (.res): the leading empty entry, then one
// RESOURCEHEADER and its data per resource, each DWORD-aligned. The module
// code looks resources up in the result; the formats of the data itself are
// read by their own parsers.
#pragma once

#include "name_or_ordinal.h"

#include <optional>
#include <span>
#include <vector>

namespace orva::kernel
{

struct ResEntry
{
    NameOrOrdinal type;
    NameOrOrdinal name;
    DWORD dataVersion = 0;
    WORD memoryFlags = 0;
    WORD language = 0;
    DWORD version = 0;
    DWORD characteristics = 0;
    std::span<const BYTE> data;
};

// Fails unless the whole file is well formed, so that a module never offers
// a half-read resource table.
std::optional<std::vector<ResEntry>> ParseResFile(std::span<const BYTE> file);

} // namespace orva::kernel
