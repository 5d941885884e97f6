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
    HMODULE module = orva::win32::LoadResourceModule(std::span<const BYTE>(data, size));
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
                (void)orva::win32::ParseDib(resource);
                (void)orva::win32::ParseIconImage(resource);
                break;
            case 4:
                (void)orva::win32::ParseMenuTemplate(resource);
                break;
            case 5:
                (void)orva::win32::ParseDialogTemplate(resource);
                break;
            case 6:
                (void)orva::win32::ParseStringBlock(resource);
                break;
            case 9:
                (void)orva::win32::ParseAcceleratorTable(resource);
                break;
            case 14:
                (void)orva::win32::ParseIconGroup(resource);
                break;
            case 16:
                (void)orva::win32::ParseVersionBlock(resource);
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
    orva::win32::FreeResourceModule(module);
    return 0;
}
