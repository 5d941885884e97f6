#include "res_file.h"

namespace orva::win32
{

namespace
{
constexpr DWORD kEmptyEntrySize = 32;
constexpr DWORD kFixedHeaderSize = 8; // DataSize, HeaderSize

bool is_empty_entry(const ResEntry& entry, DWORD headerSize)
{
    return headerSize == kEmptyEntrySize && entry.data.empty() && entry.type.is_ordinal(0) &&
           entry.name.is_ordinal(0);
}
} // namespace

std::optional<std::vector<ResEntry>> parse_res_file(std::span<const BYTE> file)
{
    std::vector<ResEntry> entries;
    std::size_t at = 0;
    bool first = true;
    while (at < file.size())
    {
        ByteCursor sizes(file, at);
        const DWORD dataSize = sizes.u32();
        const DWORD headerSize = sizes.u32();
        if (!sizes.ok() || headerSize < kFixedHeaderSize || headerSize > file.size() - at ||
            dataSize > file.size() - at - headerSize)
            return std::nullopt;

        // The header's fields must lie within the size it claims for itself.
        ByteCursor header(file.first(at + headerSize), at + kFixedHeaderSize);
        ResEntry entry;
        entry.type = read_name_or_ordinal(header);
        entry.name = read_name_or_ordinal(header);
        header.align(4);
        entry.dataVersion = header.u32();
        entry.memoryFlags = header.u16();
        entry.language = header.u16();
        entry.version = header.u32();
        entry.characteristics = header.u32();
        if (!header.ok())
            return std::nullopt;
        entry.data = file.subspan(at + headerSize, dataSize);

        if (first)
        {
            if (!is_empty_entry(entry, headerSize))
                return std::nullopt;
            first = false;
        }
        else
        {
            entries.push_back(std::move(entry));
        }
        // Padding after the last entry's data may be left out.
        const std::size_t end = at + headerSize + dataSize;
        at = end + (4 - end % 4) % 4;
    }
    if (first)
        return std::nullopt;
    return entries;
}

} // namespace orva::win32
