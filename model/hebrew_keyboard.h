// The standard Hebrew keyboard layout by the keys' places: the key index
// each physical key enters, so that a person with a Latin layout and one with
// a Hebrew layout type the same letters. A place is named by its PC/AT set 1
// scan code; where a key message carries none that names a key (Wine gives
// keys it cannot place codes of its own), by the letter the active layout
// puts there or by its virtual key on a US keyboard. Knows nothing of windows.
#pragma once

#include <afx.h>

// The key index the physical key `nScanCode` enters, -1 for a key that
// enters none. Shift turns Aleph into the thousand-Aleph and leaves every
// other key as it is; Backspace is the delete key, the space bar the space.
int KeyOfScanCode(UINT nScanCode, BOOL bShift);

// Whether a scan code names a key of the standard 102-key keyboard (1 ...
// 0x58), whose place KeyOfScanCode then knows: a key it gives no letter
// enters none, whatever its virtual key or its character.
BOOL IsStandardScanCode(UINT nScanCode);

// The key index of a key that came without a standard scan code, from what
// the layout gives it: a Hebrew letter is itself (a final form the final
// letter), a letter of the standard Russian layout names its place, and
// Hebrew or Cyrillic characters at no letter's place enter none; any other
// character, or none (0), leaves it to the key's virtual key, by its place on
// a US keyboard: 'A' ... 'Z', VK_OEM_COMMA, VK_OEM_PERIOD and VK_OEM_1 (;),
// VK_SPACE and VK_BACK. Shift as for KeyOfScanCode.
int KeyOfUnplacedKey(UINT nVirtualKey, WCHAR chLayout, BOOL bShift);
