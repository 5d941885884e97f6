// The version-block reader on arbitrary bytes, and the lookups on what it accepts.
#include "kernel/version_block.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto info = orva::kernel::ParseVersionBlock(std::span<const BYTE>(data, size));
    if (!info)
        return 0;
    (void)info->String(u"040904b0", u"FileVersion");
    (void)info->Translations();
    return 0;
}
