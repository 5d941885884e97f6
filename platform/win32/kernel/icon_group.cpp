/*
 * Parses an icon group directory and picks the entry that best fits a requested size and colour
 * depth. The directory is a 6-byte header of reserved, type and count, then count 14-byte entries.
 * BestIconEntry ranks entries by SizePenalty first and by EntryBits measured against maxBitCount
 * second. It works on the parsed entries alone, without reading any image.
 */
#include "icon_group.h"

#include "byte_cursor.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace orva::kernel
{

namespace
{
constexpr WORD kIconType = 1;
constexpr std::size_t kEntrySize = 14;

int EntryBits(const IconGroupEntry& entry)
{
    if (entry.bitCount != 0)
    {
        // Planes times bits per plane; nonsense values must not overflow.
        const std::int64_t bits = std::int64_t{entry.bitCount} * std::max<WORD>(entry.planes, 1);
        return static_cast<int>(std::min<std::int64_t>(bits, 0xFFFF));
    }
    int bits = 0; // older groups give only a colour count
    // The bit count is the colour count's floor log2: 16 colours give 4 bits and 2 give 1. A
    // stored 0 means 256 or more colours and counts as 8.
    for (int colors = entry.colorCount; colors > 1; colors >>= 1)
        ++bits;
    return entry.colorCount == 0 ? 8 : bits;
}

// Smaller is better: an exact size first, then the nearest larger, then the
// nearest smaller.
int SizePenalty(const IconGroupEntry& entry, int cx, int cy)
{
    const int dx = entry.width - cx;
    const int dy = entry.height - cy;
    const int distance = std::abs(dx) + std::abs(dy);
    // For a 32x32 request, 48x48 is 32 off and scores 64 while 16x16 scores 65, so at equal
    // distance the larger wins. An entry smaller in either dimension takes the odd score.
    return (dx < 0 || dy < 0) ? 2 * distance + 1 : 2 * distance;
}
} // namespace

std::optional<IconGroup> ParseIconGroup(std::span<const BYTE> data)
{
    ByteCursor cursor(data);
    const WORD reserved = cursor.U16();
    const WORD type = cursor.U16();
    const WORD count = cursor.U16();
    // The count is checked against the remaining bytes by division before any entry is read, so an
    // oversized count fails instead of reserving memory for it.
    if (!cursor.Ok() || reserved != 0 || type != kIconType || count == 0 ||
        count > cursor.Remaining() / kEntrySize)
        return std::nullopt;
    IconGroup group;
    group.reserve(count);
    for (WORD i = 0; i < count; ++i)
    {
        IconGroupEntry entry;
        const BYTE width = cursor.U8();
        const BYTE height = cursor.U8();
        // A stored 0 stands for 256 in either dimension.
        entry.width = width == 0 ? 256 : width;
        entry.height = height == 0 ? 256 : height;
        entry.colorCount = cursor.U8();
        cursor.U8(); // bReserved
        entry.planes = cursor.U16();
        entry.bitCount = cursor.U16();
        entry.bytesInRes = cursor.U32();
        entry.id = cursor.U16();
        group.push_back(entry);
    }
    if (!cursor.Ok())
        return std::nullopt;
    return group;
}

const IconGroupEntry* BestIconEntry(const IconGroup& group, int cx, int cy, int maxBitCount)
{
    const IconGroupEntry* best = nullptr;
    for (const auto& entry : group)
    {
        // The first entry seeds the choice, so only an empty group gives null.
        if (best == nullptr)
        {
            best = &entry;
            continue;
        }
        const int penalty = SizePenalty(entry, cx, cy);
        const int bestPenalty = SizePenalty(*best, cx, cy);
        const int bits = EntryBits(entry);
        const int bestBits = EntryBits(*best);
        const bool fits = bits <= maxBitCount;
        const bool bestFits = bestBits <= maxBitCount;
        // At equal size penalty, an entry within maxBitCount beats one over it. When both fit the
        // deeper wins, and when neither fits the shallower wins. A full tie keeps the earlier
        // entry.
        if (penalty < bestPenalty ||
            (penalty == bestPenalty &&
             ((fits && !bestFits) ||
              (fits == bestFits && (fits ? bits > bestBits : bits < bestBits)))))
            best = &entry;
    }
    return best;
}

} // namespace orva::kernel
