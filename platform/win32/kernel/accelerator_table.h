// Reads an accelerator table (RT_ACCELERATOR): ACCELTABLEENTRY records of
// eight bytes (fFlags, wAnsi, wId, padding), the last one marked with 0x80 in
// fFlags. Matching keys against it is the window system's job.
#pragma once

#include "../windef.h"

#include <optional>
#include <span>
#include <vector>

namespace orva::kernel
{

inline constexpr WORD kAcceleratorLastEntry = 0x0080;

struct AcceleratorEntry
{
    BYTE flags = 0; // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT (ACCEL's fVirt)
    WORD key = 0;   // a virtual-key code with FVIRTKEY, else a character code
    WORD command = 0;
};

// Fails on empty data, or when the data ends before the marked entry. What
// follows that entry is not read.
std::optional<std::vector<AcceleratorEntry>> ParseAcceleratorTable(std::span<const BYTE> data);

} // namespace orva::kernel
