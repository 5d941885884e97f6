// A word as Unicode Hebrew text and back: the text a copied word becomes,
// and the keys a pasted text is typed with. Knows nothing of windows or the
// clipboard; the text is UTF-16, as the clipboard's Unicode format holds it.
#pragma once

#include <afx.h>

#include "word.h"

// The most UTF-16 units a word's text takes: each thousand-Aleph is two.
const int MAX_WORD_TEXT = 2 * MAX_LETTERS;

// The word in the order typed: final forms as the final letters, the
// thousand-Aleph as Aleph and a geresh, spaces as spaces. Writes at most
// MAX_WORD_TEXT units and a NUL into pText; returns the units written.
int WordToText(const CWord& word, WCHAR* pText);

// The key of a Hebrew letter U+05D0 ... U+05EA, a final form the final
// letter's key; -1 for any other character.
int KeyOfLetter(WCHAR c);

// The keys of the letters in a text, in order, at most nMaxKeys of them:
// the 27 Hebrew letters (their presentation forms as their letters), every
// run of white space and maqafs as one space, an Aleph followed by a geresh
// or an apostrophe as the thousand-Aleph. Points, cantillation marks and
// every other character are passed over. Returns the keys written.
int TextToKeys(const WCHAR* pText, int nLength, int* pKeys, int nMaxKeys);
