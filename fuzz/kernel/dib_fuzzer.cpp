// The DIB and icon-image readers on arbitrary bytes: what they accept can be
// read pixel by pixel (corners and a diagonal) without leaving the input.
#include "kernel/dib.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{
void touch(const orva::kernel::Dib& dib)
{
    if (dib.bits.size() != dib.stride * static_cast<std::size_t>(dib.height))
        std::abort();
    const LONG steps = std::min<LONG>(64, std::max(dib.width, dib.height));
    for (LONG i = 0; i < steps; ++i)
    {
        const LONG x = static_cast<LONG>(static_cast<std::int64_t>(dib.width - 1) * i /
                                         std::max<LONG>(1, steps - 1));
        const LONG y = static_cast<LONG>(static_cast<std::int64_t>(dib.height - 1) * i /
                                         std::max<LONG>(1, steps - 1));
        (void)dib.ColorAt(x, y);
        (void)dib.ColorAt(dib.width - 1 - x, y);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const BYTE> bytes(data, size);
    if (const auto dib = orva::kernel::ParseDib(bytes))
        touch(*dib);
    if (const auto icon = orva::kernel::ParseIconImage(bytes))
    {
        touch(icon->color);
        (void)icon->MaskAt(icon->color.width - 1, 0);
        (void)icon->MaskAt(0, icon->color.height - 1);
    }
    return 0;
}
