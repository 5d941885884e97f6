// The keyboard layout (US): scan codes of virtual keys and the character a
// key makes under the modifiers held. TranslateMessage and the input router
// use it; MapVirtualKey shows it to programs.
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
