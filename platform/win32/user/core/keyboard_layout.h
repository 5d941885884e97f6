// The keyboard layout (US): scan codes of virtual keys and the character a
// key makes under the modifiers held. The input router uses it, and
// typed_characters.h where the desktop reports no character of its own;
// MapVirtualKey shows it to programs.
#pragma once

#include "user/winuser.h"

namespace orva::user
{

struct KeyModifiers
{
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool capsLock = false;
};

UINT ScanCodeOf(UINT virtualKey);
UINT VirtualKeyOfScan(UINT scanCode);
// 0 for keys that make no character.
int CharacterOf(UINT virtualKey, const KeyModifiers& modifiers);

} // namespace orva::user
