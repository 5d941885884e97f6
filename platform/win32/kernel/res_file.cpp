#include "res_file.h"

namespace orva::kernel
{

namespace
{
constexpr DWORD kEmptyEntrySize = 32;
constexpr DWORD kFixedHeaderSize = 8; // DataSize, HeaderSize

// One entry as it lies in the file: the resource, the size its header claims,
// and where the next entry begins.
struct FileEntry
{
    ResEntry resource;
    DWORD headerSize = 0;
    std::size_t next = 0;
};

// The fields after the two sizes: type, name, and the DWORD-aligned rest.
bool ReadHeaderFields(ByteCursor& header, ResEntry& entry)
{
    entry.type = ReadNameOrOrdinal(header);
    entry.name = ReadNameOrOrdinal(header);
    header.Align(4);
    entry.dataVersion = header.U32();
    entry.memoryFlags = header.U16();
    entry.language = header.U16();
    entry.version = header.U32();
    entry.characteristics = header.U32();
    return header.Ok();
}

std::optional<FileEntry> ReadEntry(std::span<const BYTE> file, std::size_t at)
{
    ByteCursor sizes(file, at);
    const DWORD dataSize = sizes.U32();
    const DWORD headerSize = sizes.U32();
    if (!sizes.Ok() || headerSize < kFixedHeaderSize || headerSize > file.size() - at ||
        dataSize > file.size() - at - headerSize)
        return std::nullopt;
    FileEntry e;
    e.headerSize = headerSize;
    // The header's fields must lie within the size it claims for itself.
    ByteCursor header(file.first(at + headerSize), at + kFixedHeaderSize);
    if (!ReadHeaderFields(header, e.resource))
        return std::nullopt;
    e.resource.data = file.subspan(at + headerSize, dataSize);
    // Padding after the last entry's data may be left out.
    const std::size_t end = at + headerSize + dataSize;
    e.next = end + (4 - end % 4) % 4;
    return e;
}

bool IsEmptyEntry(const FileEntry& e)
{
    const ResEntry& entry = e.resource;
    return e.headerSize == kEmptyEntrySize && entry.data.empty() && entry.type.IsOrdinal(0) &&
           entry.name.IsOrdinal(0);
}
} // namespace

std::optional<std::vector<ResEntry>> ParseResFile(std::span<const BYTE> file)
{
    // The empty entry that opens every 32-bit resource file is no resource.
    const std::optional<FileEntry> leading = ReadEntry(file, 0);
    if (!leading || !IsEmptyEntry(*leading))
        return std::nullopt;
    std::vector<ResEntry> entries;
    for (std::size_t at = leading->next; at < file.size();)
    {
        std::optional<FileEntry> e = ReadEntry(file, at);
        if (!e)
            return std::nullopt;
        entries.push_back(std::move(e->resource));
        at = e->next;
    }
    return entries;
}

} // namespace orva::kernel
