// The standard Hebrew keyboard layout by the keys' places: the key index
// each physical key enters, named by its PC/AT set 1 scan code, so that a
// person with a Latin layout and one with a Hebrew layout type the same
// letters. Knows nothing of windows.
#pragma once

#include <afx.h>

// The key index the physical key `nScanCode` enters, -1 for a key that
// enters none. Shift turns Aleph into the thousand-Aleph and leaves every
// other key as it is; Backspace is the delete key, the space bar the space.
int KeyOfScanCode(UINT nScanCode, BOOL bShift);
