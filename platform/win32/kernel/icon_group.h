// Reads an icon group (RT_GROUP_ICON): the resource form of an icon directory,
// GRPICONDIR and its GRPICONDIRENTRYs, each naming one RT_ICON image by id.
// The images themselves are read by ParseIconImage (dib.h).
#pragma once

#include "../windef.h"

#include <optional>
#include <span>
#include <vector>

namespace orva::kernel
{

struct IconGroupEntry
{
    int width = 0; // pixels; a stored 0 means 256
    int height = 0;
    BYTE colorCount = 0; // 0 for 256 colours or more
    WORD planes = 0;
    WORD bitCount = 0;
    DWORD bytesInRes = 0;
    WORD id = 0; // the RT_ICON resource holding the image
};

using IconGroup = std::vector<IconGroupEntry>;

// Fails on a reserved field that is not 0, a type other than 1 (icon), no
// entries, or entries past the data.
std::optional<IconGroup> ParseIconGroup(std::span<const BYTE> data);

// The entry that suits a cx x cy icon best, as LookupIconIdFromDirectoryEx
// chooses: the closest size (a larger one before a smaller one), then the
// deepest colours up to `maxBitCount`.
const IconGroupEntry* BestIconEntry(const IconGroup& group, int cx, int cy, int maxBitCount = 32);

} // namespace orva::kernel
