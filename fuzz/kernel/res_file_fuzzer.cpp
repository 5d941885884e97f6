// The .res reader on arbitrary bytes: it refuses or accepts without reading
// outside the input, and every entry it accepts lies within the input.
#include "kernel/res_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const BYTE> bytes(data, size);
    const auto entries = orva::kernel::ParseResFile(bytes);
    if (!entries)
        return 0;
    for (const auto& entry : *entries)
        if (entry.data.data() < bytes.data() ||
            entry.data.data() + entry.data.size() > bytes.data() + size)
            std::abort();
    return 0;
}
