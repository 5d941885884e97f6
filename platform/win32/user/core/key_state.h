// The key state: which keys and mouse buttons are down and which keys are
// toggled, as of the input messages made so far (GetKeyState) and as the host
// last reported (GetAsyncKeyState). The input router keeps both up to date.
#pragma once

#include "user/core/keyboard_layout.h"
#include "user/winuser.h"

#include "host/host.h"

namespace orva::user
{

// The generic key a left or right modifier counts as (VK_LSHIFT: VK_SHIFT).
UINT GenericKey(UINT virtualKey);

// An input message is made for a key going down or up: the key and its
// generic key change with it.
void NoteKeyMessage(UINT virtualKey, bool down);
// The same for a mouse button's press or release.
void NoteButtonMessage(host::MouseButton button, bool down);
// The host delivered an event.
void NoteHostEvent(const host::Event& e);

// As of the messages made so far.
bool IsKeyDown(UINT virtualKey);
// The MK_ flags of mouse messages: the buttons, Shift and Ctrl held.
WPARAM MouseKeyFlags();
// Shift, Ctrl, Alt and Caps Lock as of the messages made so far.
KeyModifiers CurrentModifiers();
// The character a key down makes with the current key state, 0 for none.
char32_t CharacterForKey(UINT virtualKey);

} // namespace orva::user
