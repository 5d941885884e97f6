/*
 * Describes the US main block as five constant tables of keys and hands them out as a span of
 * spans that refer to static storage. Each entry gives the printed label, the set 1 scan code and
 * a width in quarters of a letter key. Every row's widths add up to 60 quarters, which is 15
 * letter keys, so the rows end flush.
 */
#include "us_keyboard.h"

#include <array>

namespace orva::tools::keyboard_map
{
namespace
{

// 13 keys of 4 quarters plus BACKSPACE at 8 make 60.
constexpr PhysicalKey kDigitRow[] = {
    {"`", 0x29, 4}, {"1", 0x02, 4}, {"2", 0x03, 4}, {"3", 0x04, 4},         {"4", 0x05, 4},
    {"5", 0x06, 4}, {"6", 0x07, 4}, {"7", 0x08, 4}, {"8", 0x09, 4},         {"9", 0x0A, 4},
    {"0", 0x0B, 4}, {"-", 0x0C, 4}, {"=", 0x0D, 4}, {"BACKSPACE", 0x0E, 8},
};

// TAB and the backslash at 6 each plus 12 keys of 4 make 60.
constexpr PhysicalKey kQRow[] = {
    {"TAB", 0x0F, 6}, {"Q", 0x10, 4}, {"W", 0x11, 4}, {"E", 0x12, 4},  {"R", 0x13, 4},
    {"T", 0x14, 4},   {"Y", 0x15, 4}, {"U", 0x16, 4}, {"I", 0x17, 4},  {"O", 0x18, 4},
    {"P", 0x19, 4},   {"[", 0x1A, 4}, {"]", 0x1B, 4}, {"\\", 0x2B, 6},
};

// CAPS at 7 and ENTER at 9 plus 11 keys of 4 make 60.
constexpr PhysicalKey kARow[] = {
    {"CAPS", 0x3A, 7}, {"A", 0x1E, 4}, {"S", 0x1F, 4},     {"D", 0x20, 4}, {"F", 0x21, 4},
    {"G", 0x22, 4},    {"H", 0x23, 4}, {"J", 0x24, 4},     {"K", 0x25, 4}, {"L", 0x26, 4},
    {";", 0x27, 4},    {"'", 0x28, 4}, {"ENTER", 0x1C, 9},
};

// The two Shift keys differ only in scan code and width: 9 + 11 + 10 keys of 4 make 60.
constexpr PhysicalKey kZRow[] = {
    {"^ SHIFT", 0x2A, 9}, {"Z", 0x2C, 4}, {"X", 0x2D, 4}, {"C", 0x2E, 4},
    {"V", 0x2F, 4},       {"B", 0x30, 4}, {"N", 0x31, 4}, {"M", 0x32, 4},
    {",", 0x33, 4},       {".", 0x34, 4}, {"/", 0x35, 4}, {"^ SHIFT", 0x36, 11},
};

// The right Ctrl and Alt and both Windows keys are extended keys (E0 ...).
constexpr PhysicalKey kSpaceRow[] = {
    {"CTRL", 0x1D, 5}, {"WIN", 0x5B, 5}, {"ALT", 0x38, 5},  {"SPACE", 0x39, 25},
    {"ALT", 0x38, 5},  {"WIN", 0x5C, 5}, {"MENU", 0x5D, 5}, {"CTRL", 0x1D, 5},
};

// Rows are listed top to bottom, the order in which they are drawn.
constexpr std::array<std::span<const PhysicalKey>, 5> kRows = {kDigitRow, kQRow, kARow, kZRow,
                                                               kSpaceRow};

} // namespace

std::span<const std::span<const PhysicalKey>> UsKeyboardRows()
{
    return kRows;
}

} // namespace orva::tools::keyboard_map
