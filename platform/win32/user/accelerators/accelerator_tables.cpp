// Accelerator tables: loaded from RT_ACCELERATOR resources (shared, counted
// by loads), made from ACCEL arrays, copied out and destroyed.
#include "user/accelerators/accelerators.h"

#include "handle_table.h"
#include "kernel/accelerator_table.h"
#include "kernel/resource_bytes.h"
#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

namespace orva::user::accelerators
{
namespace
{

constexpr win32::HandleLayout kLayout{
    .tag = std::uintptr_t{0x41} << 24, .lastGeneration = 0xFF, .firstSlot = 1};
constexpr int kMostEntries = 32767;

win32::HandleTable<AcceleratorTable>& Tables()
{
    // One table serves the whole process and is built on first use.
    static win32::HandleTable<AcceleratorTable> tables{kLayout};
    return tables;
}

// The handles of tables loaded from resources, to find one loaded again.
std::vector<HACCEL>& LoadedTables()
{
    // May hold handles of tables already destroyed; LoadAcceleratorsA prunes these before adding a
    // new one.
    static std::vector<HACCEL> loaded;
    return loaded;
}

std::uintptr_t ValueOf(HACCEL table)
{
    return reinterpret_cast<std::uintptr_t>(table);
}

AcceleratorTable* Find(HACCEL table)
{
    return Tables().Find(ValueOf(table));
}

HACCEL Add(std::unique_ptr<AcceleratorTable> table)
{
    const std::uintptr_t handle = Tables().Add(std::move(table));
    if (handle == 0)
        SetLastError(ERROR_NO_MORE_USER_HANDLES);
    return reinterpret_cast<HACCEL>(handle);
}

HACCEL LoadedBefore(HMODULE module, std::span<const BYTE> resource)
{
    // A load counts as the same when module and resource bytes both match; stale handles are
    // skipped because Find gives null for them.
    for (HACCEL handle : LoadedTables())
        if (const AcceleratorTable* t = Find(handle);
            t != nullptr && t->module == module &&
            std::equal(t->resource.begin(), t->resource.end(), resource.begin(), resource.end()))
            return handle;
    return nullptr;
}

} // namespace

const AcceleratorTable* CheckedTable(HACCEL table)
{
    const AcceleratorTable* t = Find(table);
    if (t == nullptr)
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return t;
}

} // namespace orva::user::accelerators

using namespace orva;
using namespace orva::user::accelerators;

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName)
{
    const std::span<const BYTE> bytes =
        kernel::ResourceBytes(hInstance, lpTableName, RT_ACCELERATOR);
    if (bytes.data() == nullptr)
        return nullptr;
    // A repeated load returns the same handle and counts one more load, so DestroyAcceleratorTable
    // must be called once per load.
    if (HACCEL again = LoadedBefore(hInstance, bytes))
    {
        // Find cannot be null here, since LoadedBefore has just found the table.
        ++Find(again)->loads;
        return again;
    }
    const auto entries = kernel::ParseAcceleratorTable(bytes);
    if (!entries)
    {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    auto table = std::make_unique<AcceleratorTable>();
    for (const kernel::AcceleratorEntry& e : *entries)
        table->entries.push_back(ACCEL{e.flags, e.key, e.command});
    table->fromResource = true;
    table->loads = 1;
    table->module = hInstance;
    // The bytes are kept so that a later load of the same resource can be recognised.
    table->resource.assign(bytes.begin(), bytes.end());
    HACCEL handle = Add(std::move(table));
    // When Add fails it has already set ERROR_NO_MORE_USER_HANDLES, and nothing is recorded.
    if (handle != nullptr)
    {
        // Destroyed tables are dropped first, so the list does not grow with each load-and-destroy
        // cycle.
        std::erase_if(LoadedTables(), [](HACCEL h) { return Find(h) == nullptr; });
        LoadedTables().push_back(handle);
    }
    return handle;
}

HACCEL WINAPI CreateAcceleratorTableA(LPACCEL paccel, int cAccel)
{
    if (paccel == nullptr || cAccel < 1 || cAccel > kMostEntries)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto table = std::make_unique<AcceleratorTable>();
    // The entries are copied, so the caller's array may go once this returns.
    table->entries.assign(paccel, paccel + cAccel);
    return Add(std::move(table));
}

int WINAPI CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries)
{
    const AcceleratorTable* table = CheckedTable(hAccelSrc);
    if (table == nullptr)
        return 0;
    const auto count = static_cast<int>(table->entries.size());
    // A null destination asks only for the count.
    if (lpAccelDst == nullptr)
        return count;
    // For a table of 5 entries, cAccelEntries of 3 copies 3, 10 copies 5, and -1 copies none.
    const int copied = std::clamp(cAccelEntries, 0, count);
    std::copy_n(table->entries.begin(), copied, lpAccelDst);
    return copied;
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL hAccel)
{
    AcceleratorTable* table = Find(hAccel);
    if (table == nullptr)
    {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return FALSE;
    }
    // A table loaded n times goes with the n-th call; the calls before it say FALSE.
    if (table->fromResource && --table->loads > 0)
        return FALSE;
    Tables().Remove(ValueOf(hAccel));
    return TRUE;
}
