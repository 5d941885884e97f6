/*
 * Edits the word's key indices and sums their values by KeyValue; freed slots are zeroed, which
 * keeps every slot past m_count at 0.
 */
#include "word.h"

#include "key_table.h"

void CWord::AddLetter(int nKey)
{
    if (!IsKeyIndex(nKey))
        return;
    if (nKey == KEY_DELETE)
    {
        if (m_count > 0)
            m_letters[--m_count] = 0; // a free slot reads as the blank cell
        return;
    }
    // A full word ignores further letters.
    if (m_count < MAX_LETTERS)
        m_letters[m_count++] = nKey;
}

void CWord::Clear()
{
    m_count = 0;
    for (int& letter : m_letters)
        letter = 0;
}

int CWord::WordSum(int nMethod) const
{
    int sum = 0;
    for (int k = 0; k < m_count; ++k)
        sum += KeyValue(m_letters[k], nMethod);
    return sum;
}

CString ResultText(int nSum)
{
    CString text;
    text.Format(" %d ", nSum);
    return text;
}
