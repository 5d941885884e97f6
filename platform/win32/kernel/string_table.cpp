#include "string_table.h"

#include "byte_cursor.h"

namespace orva::win32
{

std::optional<StringBlock> parse_string_block(std::span<const BYTE> data)
{
    ByteCursor cursor(data);
    StringBlock block;
    for (auto& text : block)
    {
        const WORD length = cursor.u16();
        if (!cursor.ok() || length > cursor.remaining() / 2)
            return std::nullopt;
        text.reserve(length);
        for (WORD i = 0; i < length; ++i)
            text.push_back(static_cast<char16_t>(cursor.u16()));
    }
    return block;
}

} // namespace orva::win32
