#include "res_file.h"

namespace orva::kernel
{

namespace
{
constexpr DWORD kEmptyEntrySize = 32;
constexpr DWORD kFixedHeaderSize = 8; // DataSize, HeaderSize

bool IsEmptyEntry(const ResEntry& entry, DWORD headerSize)
{
    return headerSize == kEmptyEntrySize && entry.data.empty() && entry.type.IsOrdinal(0) &&
           entry.name.IsOrdinal(0);
}
} // namespace

std::optional<std::vector<ResEntry>> ParseResFile(std::span<const BYTE> file)
{
    std::vector<ResEntry> entries;
    std::size_t at = 0;
    bool first = true;
    while (at < file.size())
    {
        ByteCursor sizes(file, at);
        const DWORD dataSize = sizes.U32();
        const DWORD headerSize = sizes.U32();
        if (!sizes.Ok() || headerSize < kFixedHeaderSize || headerSize > file.size() - at ||
            dataSize > file.size() - at - headerSize)
            return std::nullopt;

        // The header's fields must lie within the size it claims for itself.
        ByteCursor header(file.first(at + headerSize), at + kFixedHeaderSize);
        ResEntry entry;
        entry.type = ReadNameOrOrdinal(header);
        entry.name = ReadNameOrOrdinal(header);
        header.Align(4);
        entry.dataVersion = header.U32();
        entry.memoryFlags = header.U16();
        entry.language = header.U16();
        entry.version = header.U32();
        entry.characteristics = header.U32();
        if (!header.Ok())
            return std::nullopt;
        entry.data = file.subspan(at + headerSize, dataSize);

        if (first)
        {
            if (!IsEmptyEntry(entry, headerSize))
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

} // namespace orva::kernel
