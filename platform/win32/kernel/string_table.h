// Reads a string-table block (RT_STRING): sixteen counted UTF-16 strings, the
// strings numbered (block id - 1) * 16 ... + 15. LoadString picks from it.
#pragma once

#include "../windef.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace orva::kernel
{

using StringBlock = std::array<std::u16string, 16>;

// The block id that holds string `id`, and that string's slot in it.
inline WORD StringBlockId(UINT id)
{
    return static_cast<WORD>((id >> 4) + 1);
}
inline std::size_t StringBlockSlot(UINT id)
{
    return id & 15u;
}

// Fails when a count runs past the data; an empty slot is an empty string.
std::optional<StringBlock> ParseStringBlock(std::span<const BYTE> data);

} // namespace orva::kernel
