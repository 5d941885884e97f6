// A module made from arbitrary .res bytes, used the way the program uses its
// own: find and load every kind of resource, load strings, read each one with
// its reader. Every call either fails with an error code or returns data
// inside the module.
#include "kernel/accelerator_table.h"
#include "kernel/dialog_template.h"
#include "kernel/dib.h"
#include "kernel/icon_group.h"
#include "kernel/menu_template.h"
#include "kernel/module_registry.h"
#include "kernel/string_table.h"
#include "kernel/version_block.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HMODULE module = orva::kernel::LoadResourceModule(std::span<const BYTE>(data, size));
    for (int type : {2, 3, 4, 5, 6, 9, 14, 16, 24})
        for (int id : {1, 7, 100, 102, 128, 129, 130, 131})
        {
            HRSRC found = FindResource(module, MAKEINTRESOURCE(id), MAKEINTRESOURCE(type));
            if (found == nullptr)
                continue;
            const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
            const std::span<const BYTE> resource(bytes, SizeofResource(module, found));
            switch (type)
            {
            case 2:
            case 3:
                (void)orva::kernel::ParseDib(resource);
                (void)orva::kernel::ParseIconImage(resource);
                break;
            case 4:
                (void)orva::kernel::ParseMenuTemplate(resource);
                break;
            case 5:
                (void)orva::kernel::ParseDialogTemplate(resource);
                break;
            case 6:
                (void)orva::kernel::ParseStringBlock(resource);
                break;
            case 9:
                (void)orva::kernel::ParseAcceleratorTable(resource);
                break;
            case 14:
                (void)orva::kernel::ParseIconGroup(resource);
                break;
            case 16:
                (void)orva::kernel::ParseVersionBlock(resource);
                break;
            default:
                break;
            }
        }
    char text[8];
    for (UINT id : {0u, 1u, 101u, 0xFFFFu})
        if (LoadString(module, id, text, sizeof text) >= static_cast<int>(sizeof text))
            std::abort();
    (void)FindResource(module, "NAME", "TYPE");
    orva::kernel::FreeResourceModule(module);
    return 0;
}
