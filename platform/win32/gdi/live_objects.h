// Counts of live GDI objects, so that a test can check that a routine leaves
// none behind and never tries to delete one that is still selected.
#pragma once

#include <cstddef>

namespace orva::gdi
{

struct LiveObjects
{
    std::size_t dcs = 0;
    std::size_t bitmaps = 0;
    std::size_t brushes = 0;
    std::size_t pens = 0;
    std::size_t fonts = 0;
    std::size_t icons = 0;
    std::size_t refusedDeletes = 0; // DeleteObject calls refused: object still selected

    bool operator==(const LiveObjects&) const = default;
};

// Stock objects and system colour brushes are not counted.
LiveObjects CountLiveObjects();

} // namespace orva::gdi
