// The string-block reader on arbitrary bytes, and the ANSI conversion of what
// it accepts.
#include "kernel/ansi_text.h"
#include "kernel/string_table.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto block = orva::kernel::ParseStringBlock(std::span<const BYTE>(data, size));
    if (!block)
        return 0;
    std::size_t units = 0;
    for (const auto& text : *block)
    {
        units += text.size();
        if (orva::kernel::ToAnsi(text).size() > text.size())
            std::abort();
    }
    if (32 + units * 2 > size)
        std::abort();
    return 0;
}
