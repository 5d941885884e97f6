// What the accelerator files share: the live tables behind HACCELs. The
// folder offers the rest of the window system nothing beyond the API in
// winuser_accelerators.h.
#pragma once

#include "user/winuser.h"

#include <vector>

namespace orva::user::accelerators
{

struct AcceleratorTable
{
    std::vector<ACCEL> entries;
    // A table from a resource is shared by every load of that resource.
    bool fromResource = false;
    unsigned loads = 0;
    HMODULE module = nullptr;
    std::vector<BYTE> resource; // the bytes it was read from, to know it again
};

// The table behind a handle, setting ERROR_INVALID_ACCEL_HANDLE when there is
// none (a stale or foreign handle).
const AcceleratorTable* CheckedTable(HACCEL table);

} // namespace orva::user::accelerators
