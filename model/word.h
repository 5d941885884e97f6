// The word being spelled: up to MAX_LETTERS key indices in the order typed,
// and its sum. Knows nothing of windows; the calculator dialog owns one.
#pragma once

#include <afx.h>

#include "key_table.h"

const int MAX_LETTERS = 32;

struct CWord
{
    int m_count = 0;                 // letters in the word, 0 ... MAX_LETTERS
    int m_letters[MAX_LETTERS] = {}; // key indices; every slot at or past m_count is 0

    // One key press: the delete key removes the last letter, any other key is
    // appended while there is room. An index that names no key changes nothing.
    void AddLetter(int nKey);
    void Clear();
    // The sum under a method of counting, the great count by default.
    int WordSum(int nMethod = METHOD_GREAT) const;
};

// The result field's text for a sum: " %d ".
CString ResultText(int nSum);
