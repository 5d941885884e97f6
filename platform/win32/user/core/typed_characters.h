// The character a key press makes, for TranslateMessage and ToUnicode: the
// one the desktop's own layout gave the key, where the host reported it with
// the press, else the US layout's (keyboard_layout.h). The desktop's stands
// for the key pressed again with the same Shift and Caps Lock; with Ctrl or
// Alt a key makes the US layout's character, control characters among them.
#pragma once

#include "user/core/keyboard_layout.h"

namespace orva::user
{

// The host reported `character` (0 for none) with a press of the key.
void NoteDesktopCharacter(UINT virtualKey, const KeyModifiers& modifiers, char32_t character);
// 0 for a key that makes no character.
char32_t CharacterOfPress(UINT virtualKey, const KeyModifiers& modifiers);

} // namespace orva::user
