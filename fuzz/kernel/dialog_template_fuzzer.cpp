// The dialog-template reader on arbitrary bytes: refuse or accept, never read
// outside the input; accepted creation data lies within it.
#include "kernel/dialog_template.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto dialog = orva::kernel::ParseDialogTemplate(std::span<const BYTE>(data, size));
    if (!dialog)
        return 0;
    for (const auto& item : dialog->items)
        if (!item.creationData.empty() &&
            (item.creationData.data() < data ||
             item.creationData.data() + item.creationData.size() > data + size))
            std::abort();
    return 0;
}
