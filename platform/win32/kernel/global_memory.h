// What the kernel's global memory offers the rest of the stand-in besides
// GlobalAlloc and its calls: a count of the blocks alive, so tests can tell
// that whoever took a block freed it. Not part of <windows.h>.
#pragma once

#include <cstddef>

namespace orva::kernel
{

std::size_t LiveGlobalMemoryCount();

} // namespace orva::kernel
