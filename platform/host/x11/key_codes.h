// The keyboard at the edge of the X host: a physical key, named by the Linux
// input code its X key code stands for (the evdev key code less 8), turned
// into what the window system's key events carry: the virtual key of the
// key's place on a US keyboard and its PC/AT set 1 scan code. Knows nothing
// of X itself, so the table can be tested on its own.
#pragma once

#include <cstdint>

namespace orva::host
{

struct KeyCodes
{
    std::uint16_t virtualKey = 0; // a Windows virtual-key code; 0: a key the window system lacks
    std::uint16_t scanCode = 0;   // PC/AT set 1, without the E0 prefix
    bool extended = false;        // the E0 prefix: the second Ctrl and Alt, arrows, ...
};

// The X server's evdev key codes are the Linux input codes plus 8.
inline constexpr int kEvdevKeyCodeOffset = 8;

KeyCodes KeyCodesOf(int linuxKeyCode);

} // namespace orva::host
