// The 30 keys of the on-screen keyboard, one row each: every fact that
// differs from key to key, and the only place such facts are written. A key
// index 0 ... 29 names a key, its row, its glyph cell, and (plus
// IDC_KEY_FIRST) its control id. The glyph cells themselves are art
// (res/art/glyphs.txt); adding a key adds a row here and a cell there.
#pragma once

#include <afx.h>

#include <array>

const int KEY_COUNT = 30;
const int KEY_SPACE = 0;
const int KEY_ALEPH = 1;
const int KEY_DELETE = 23;
const int KEY_THOUSAND_ALEPH = 29; // Shift+Aleph on the keyboard, Aleph and a geresh as text
const int KEY_SIZE = 36;           // every key is a square of this many pixels

// The ways of counting a word, each a column of the rows' values: 0 ... 3
// as the settings store them.
const int METHOD_GREAT = 0;    // final forms 500 ... 900, the thousand-Aleph 1000: the default
const int METHOD_STANDARD = 1; // a final form counts as its letter
const int METHOD_ORDINAL = 2;  // the place in the alphabet, Aleph 1 ... Tav 22, finals 23 ... 27
const int METHOD_REDUCED = 3;  // each standard value without its zeros
const int METHOD_COUNT = 4;

struct CKeyRow
{
    LPCTSTR pszName;           // the letter's name; for a key that is no letter, its whole label
    int nNumber;               // the number the label opens with, -1 for a key that is no letter
    int nValues[METHOD_COUNT]; // what the key adds to the word's sum, by method
    int x, y;                  // offset of the key's top-left corner from the keyboard origin
    UINT nScanCode;            // its place on the standard Hebrew layout (PC/AT set 1), 0 for none
    WCHAR chLetter;            // its character in a text (a final form its final letter), 0 none
};

extern const CKeyRow g_keyRows[KEY_COUNT];

// The program's views of the rows under the great count, by key index. The
// labels are built at static initialisation in index order right after the
// application object, and destroyed in reverse order before it.
extern const std::array<CString, KEY_COUNT> g_keyLabels;
extern const std::array<int, KEY_COUNT> g_keyValues;
extern const std::array<int, KEY_COUNT> g_keyX;
extern const std::array<int, KEY_COUNT> g_keyY;

// Key indices arrive in message parameters that any window may post, and a
// method from the settings.
inline BOOL IsKeyIndex(int nKey)
{
    return nKey >= 0 && nKey < KEY_COUNT;
}
inline BOOL IsMethod(int nMethod)
{
    return nMethod >= 0 && nMethod < METHOD_COUNT;
}

// A key's value and hover label under a method; a method out of range is
// the great count.
int KeyValue(int nKey, int nMethod);
CString KeyLabel(int nKey, int nMethod);
