// The physical keys of a US PC keyboard's main block, row by row as they lie,
// each named by its US label and its PC/AT set 1 scan code: the places the
// keyboard map draws and asks the layout about.
#pragma once

#include <span>
#include <string_view>

namespace orva::tools::keyboard_map
{

struct PhysicalKey
{
    std::string_view label; // as printed on US keys; '^' is the label font's Shift arrow
    unsigned scanCode;      // set 1, without an extended key's E0 prefix
    int quarters;           // width in quarters of a letter key
};

// Five rows from the digits to the space bar, each 15 letter keys wide.
std::span<const std::span<const PhysicalKey>> UsKeyboardRows();

} // namespace orva::tools::keyboard_map
