// The one shape of the window system's handle tables (the windows here, the
// menus in menus/): a record per live handle, made with its `handle` member
// filled in, found so that a stale or foreign handle finds nothing, and a
// checked look-up that sets the error the calls taking that kind of handle
// report. Slots and generations are the HandleTable's.
#pragma once

#include "handle_table.h"
#include "kernel/winbase.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace orva::user
{

template <class Record, class Handle> class HandleRecords
{
public:
    constexpr HandleRecords(win32::HandleLayout layout, DWORD invalidHandleError)
        : m_table(layout), m_invalidHandleError(invalidHandleError)
    {
    }

    // A new, empty record with its handle set; null when every handle is in use.
    Record* Add()
    {
        auto record = std::make_unique<Record>();
        Record* added = record.get();
        const std::uintptr_t value = m_table.Add(std::move(record));
        if (value == 0)
            return nullptr;
        added->handle = reinterpret_cast<Handle>(value);
        return added;
    }

    // Frees the record; its handle turns stale.
    void Remove(Handle handle) { m_table.Remove(ValueOf(handle)); }

    // The record behind a live handle; null for every other value.
    Record* Find(Handle handle) const { return m_table.Find(ValueOf(handle)); }

    // As Find, setting the invalid-handle error when there is none.
    Record* Checked(Handle handle) const
    {
        Record* found = Find(handle);
        if (found == nullptr)
            SetLastError(m_invalidHandleError);
        return found;
    }

    std::size_t Count() const
    {
        return m_table.CountIf([](const Record&) { return true; });
    }

private:
    static std::uintptr_t ValueOf(Handle handle)
    {
        return reinterpret_cast<std::uintptr_t>(handle);
    }

    win32::HandleTable<Record> m_table;
    DWORD m_invalidHandleError;
};

} // namespace orva::user
