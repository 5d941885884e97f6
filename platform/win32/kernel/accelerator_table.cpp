/*
 * Turns accelerator resource bytes into entries by reading eight bytes at a time through
 * ByteCursor, stopping at the entry marked kAcceleratorLastEntry; empty data, or data that ends
 * first, gives no table.
 */
#include "accelerator_table.h"

#include "byte_cursor.h"

namespace orva::kernel
{

std::optional<std::vector<AcceleratorEntry>> ParseAcceleratorTable(std::span<const BYTE> data)
{
    ByteCursor cursor(data);
    std::vector<AcceleratorEntry> entries;
    while (cursor.Remaining() > 0)
    {
        const WORD flags = cursor.U16();
        AcceleratorEntry entry;
        // The 0x7F mask drops the last-entry bit, so only the ACCEL key flags are kept.
        entry.flags = static_cast<BYTE>(flags & 0x7F);
        entry.key = cursor.U16();
        entry.command = cursor.U16();
        cursor.Skip(2); // padding
        if (!cursor.Ok())
            return std::nullopt;
        entries.push_back(entry);
        if ((flags & kAcceleratorLastEntry) != 0)
            return entries;
    }
    return std::nullopt;
}

} // namespace orva::kernel
