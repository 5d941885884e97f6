// The keyboard at the edge of the SDL host: a physical key, named by its USB
// HID usage (the numbers SDL's scancodes use), and the character the layout
// puts on it, turned into what the window system's key events carry.
// Knows nothing of SDL itself, so the table can be tested on its own.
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

// `layoutCharacter` is the unshifted character the keyboard layout gives the
// key (SDL's keycode), so that letters and digits follow the user's layout
// as virtual keys do; the scan code always names the physical key.
KeyCodes KeyCodesOf(int usbUsage, char32_t layoutCharacter);

} // namespace orva::host
