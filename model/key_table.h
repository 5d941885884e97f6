// The 30 keys of the on-screen keyboard: each key's hover label, its value in
// the word's sum and its offset from the keyboard origin. A key index 0 ... 29
// names a key, its glyph cell, and (plus IDC_KEY_FIRST) its control id.
#pragma once

#include <afx.h>

const int KEY_COUNT = 30;
const int KEY_SPACE = 0;
const int KEY_DELETE = 23;
const int KEY_SIZE = 36; // every key is a square of this many pixels

extern const CString g_keyLabels[KEY_COUNT];
extern const int g_keyValues[KEY_COUNT];
extern const int g_keyX[KEY_COUNT];
extern const int g_keyY[KEY_COUNT];

// Key indices arrive in message parameters that any window may post.
inline BOOL IsKeyIndex(int nKey)
{
    return nKey >= 0 && nKey < KEY_COUNT;
}
