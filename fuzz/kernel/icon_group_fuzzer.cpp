// The icon-group reader on arbitrary bytes, and the choice of an entry from
// what it accepts.
#include "kernel/icon_group.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto group = orva::kernel::ParseIconGroup(std::span<const BYTE>(data, size));
    if (!group)
        return 0;
    if (group->empty() || 6 + group->size() * 14 > size)
        std::abort();
    for (int cx : {16, 32, 48, 256})
        if (orva::kernel::BestIconEntry(*group, cx, cx) == nullptr)
            std::abort();
    return 0;
}
