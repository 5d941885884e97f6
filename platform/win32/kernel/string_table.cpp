/*
 * Fills a string block's sixteen slots in order, each from a 16-bit count followed by that many
 * UTF-16 units.
 */
#include "string_table.h"

#include "byte_cursor.h"

namespace orva::kernel
{

std::optional<StringBlock> ParseStringBlock(std::span<const BYTE> data)
{
    ByteCursor cursor(data);
    StringBlock block;
    for (auto& text : block)
    {
        const WORD length = cursor.U16();
        // Checking the count against the bytes left stops a bad count from reserving a huge
        // string.
        if (!cursor.Ok() || length > cursor.Remaining() / 2)
            return std::nullopt;
        text.reserve(length);
        for (WORD i = 0; i < length; ++i)
            text.push_back(static_cast<char16_t>(cursor.U16()));
    }
    return block;
}

} // namespace orva::kernel
