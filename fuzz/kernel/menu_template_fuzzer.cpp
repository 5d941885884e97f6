// The menu-template reader on arbitrary bytes: refuse or accept, never read
// outside the input; an accepted tree is no deeper than the reader allows and
// holds no more text than the input could.
#include "kernel/menu_template.h"

#include <cstdint>
#include <cstdlib>

namespace
{

std::size_t Walk(const std::vector<orva::kernel::MenuTemplateItem>& items, int depth)
{
    if (!items.empty() && depth > orva::kernel::kMenuTemplateMaxDepth)
        std::abort();
    std::size_t units = 0;
    for (const auto& item : items)
        units += item.text.size() + Walk(item.children, depth + 1);
    return units;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto items = orva::kernel::ParseMenuTemplate(std::span<const BYTE>(data, size));
    if (items && Walk(*items, 1) * 2 > size)
        std::abort();
    return 0;
}
