// The accelerator-table reader on arbitrary bytes: refuse or accept, never
// read outside the input; an accepted table has one entry per eight bytes read.
#include "kernel/accelerator_table.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto entries = orva::kernel::ParseAcceleratorTable(std::span<const BYTE>(data, size));
    if (entries && (entries->empty() || entries->size() * 8 > size))
        std::abort();
    return 0;
}
