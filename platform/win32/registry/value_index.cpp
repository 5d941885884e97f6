/*
 * Finds a key's value by name through an open-addressing table with linear probing, hashed over
 * the case-folded name from a seed drawn once per process. FindOrAdd grows the table before
 * probing so it stays at most half full, then returns either the matching value's position or the
 * position the caller is about to append at, claiming a slot for it. Each slot keeps the position
 * plus one and the full hash, so Grow rehashes without reading names and probes compare hashes
 * before names.
 */
#include "value_index.h"

#include <random>

namespace orva::registry
{
namespace
{

std::uint64_t Seed()
{
    // Drawn once, on first use; every later hash starts from the same seed.
    static const std::uint64_t seed = []
    {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    return seed;
}

// FNV-1a over the folded name from a random start, then mixed so that every bit of the
// result depends on every byte.
std::uint32_t HashOf(std::string_view name)
{
    std::uint64_t hash = Seed() ^ 0xcbf29ce484222325ULL;
    for (char c : name)
    {
        hash ^= static_cast<unsigned char>(FoldedChar(c));
        hash *= 0x100000001b3ULL;
    }
    // Folds the high bits down, because only the low 32 bits are kept and only the low bits pick a
    // slot.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    return static_cast<std::uint32_t>(hash);
}

} // namespace

std::size_t ValueIndex::FindOrAdd(std::string_view name, const std::vector<Value>& values)
{
    // At most half full, so that probes stay short.
    if ((m_used + 1) * 2 > m_slots.size())
        Grow();
    const std::uint32_t hash = HashOf(name);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask)
    {
        Slot& slot = m_slots[at];
        if (slot.position == 0)
        {
            // The slot records values.size() + 1 before the value exists, so the caller is
            // expected to append at exactly that position next.
            slot = Slot{static_cast<std::uint32_t>(values.size() + 1), hash};
            ++m_used;
            return values.size();
        }
        if (slot.hash == hash && NamesEqual(values[slot.position - 1].name, name))
            return slot.position - 1;
    }
}

void ValueIndex::Grow()
{
    std::vector<Slot> old = std::move(m_slots);
    // Sizes are 16 and then doublings of it, always powers of two, so `hash & mask` picks a slot.
    m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old)
    {
        if (slot.position == 0)
            continue;
        std::size_t at = slot.hash & mask;
        while (m_slots[at].position != 0)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

} // namespace orva::registry
