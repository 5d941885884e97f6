// The values of one key found by name in expected constant time while a hive is loaded:
// an open-addressing table of positions in the key's value list, hashed on the name as
// names compare (without regard to ASCII case). The hash is seeded once per process, so
// that no file can be written to make its names collide.
#pragma once

#include "hive_tree.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orva::registry
{

class ValueIndex
{
public:
    // The position in `values` of the value named like `name`; or, when there is none,
    // `values.size()`, recorded as the place the caller is about to append it at.
    std::size_t FindOrAdd(std::string_view name, const std::vector<Value>& values);

private:
    struct Slot
    {
        std::uint32_t position = 0; // position + 1; 0 for an empty slot
        std::uint32_t hash = 0;     // kept, so that growing never reads the names again
    };

    void Grow();

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

} // namespace orva::registry
