#include "hebrew_text.h"

#include "key_table.h"

namespace
{

const WCHAR ALEPH = 0x05D0;
const WCHAR TAV = 0x05EA;
const WCHAR MAQAF = 0x05BE;
const WCHAR GERESH = 0x05F3;
const WCHAR APOSTROPHE = 0x0027;

// The letters of the presentation forms U+FB1D ... U+FB4F (a letter with a
// point, a wide letter, a ligature's first letter), 0 where a form is no
// letter. The one ligature, Aleph Lamed, is handled apart.
const WCHAR g_presentationLetters[] = {
    0x05D9, 0,      0x05D9, 0x05E2, 0x05D0, 0x05D3, 0x05D4, 0x05DB, 0x05DC, 0x05DD, // FB1D ... FB26
    0x05E8, 0x05EA, 0,      0x05E9, 0x05E9, 0x05E9, 0x05E9, 0x05D0, 0x05D0, 0x05D0, // FB27 ... FB30
    0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0,      0x05D8, 0x05D9, 0x05DA, // FB31 ... FB3A
    0x05DB, 0x05DC, 0,      0x05DE, 0,      0x05E0, 0x05E1, 0,      0x05E3, 0x05E4, // FB3B ... FB44
    0,      0x05E6, 0x05E7, 0x05E8, 0x05E9, 0x05EA, 0x05D5, 0x05D1, 0x05DB, 0x05E4, // FB45 ... FB4E
    0x05D0, // FB4F, Aleph Lamed
};
const WCHAR FIRST_PRESENTATION = 0xFB1D;
const WCHAR ALEPH_LAMED = 0xFB4F;
const WCHAR YOD_YOD_PATAH = 0xFB1F;

BOOL IsWhiteSpace(WCHAR c)
{
    return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// The letter a character stands for, 0 for none.
WCHAR LetterOf(WCHAR c)
{
    if (c >= ALEPH && c <= TAV)
        return c;
    if (c >= FIRST_PRESENTATION && c <= ALEPH_LAMED)
        return g_presentationLetters[c - FIRST_PRESENTATION];
    return 0;
}

// Gathers keys up to a limit; a space only after something that is not one.
class CKeys
{
public:
    CKeys(int* pKeys, int nMax) : m_pKeys(pKeys), m_nMax(nMax) {}
    int Count() const { return m_nCount; }
    BOOL Full() const { return m_nCount >= m_nMax; }
    BOOL Add(int nKey)
    {
        if (Full())
            return FALSE;
        m_pKeys[m_nCount++] = nKey;
        return TRUE;
    }
    void ReplaceLast(int nKey) { m_pKeys[m_nCount - 1] = nKey; }

private:
    int* m_pKeys;
    int m_nMax;
    int m_nCount = 0;
};

} // namespace

int KeyOfLetter(WCHAR c)
{
    if (c < ALEPH || c > TAV)
        return -1;
    // The first row with the letter: Aleph before the thousand-Aleph.
    for (int nKey = 0; nKey < KEY_COUNT; nKey++)
        if (g_keyRows[nKey].chLetter == c)
            return nKey;
    return -1;
}

int WordToText(const CWord& word, WCHAR* pText)
{
    int n = 0;
    for (int i = 0; i < word.m_count; i++)
    {
        const int nKey = word.m_letters[i];
        if (!IsKeyIndex(nKey) || g_keyRows[nKey].chLetter == 0)
            continue;
        pText[n++] = g_keyRows[nKey].chLetter;
        if (nKey == KEY_THOUSAND_ALEPH)
            pText[n++] = GERESH;
    }
    pText[n] = 0;
    return n;
}

int TextToKeys(const WCHAR* pText, int nLength, int* pKeys, int nMaxKeys)
{
    CKeys keys(pKeys, nMaxKeys);
    BOOL bInSpace = FALSE;    // the last thing seen was white space or a maqaf
    BOOL bAfterAleph = FALSE; // ... an Aleph, which a geresh may still turn
    // A full word may still see the geresh that turns its last Aleph.
    for (int i = 0; i < nLength && (!keys.Full() || bAfterAleph); i++)
    {
        const WCHAR c = pText[i];
        if (IsWhiteSpace(c) || c == MAQAF)
        {
            if (!bInSpace)
                keys.Add(KEY_SPACE);
            bInSpace = TRUE;
            bAfterAleph = FALSE;
            continue;
        }
        if ((c == GERESH || c == APOSTROPHE) && bAfterAleph)
        {
            keys.ReplaceLast(KEY_THOUSAND_ALEPH);
            bAfterAleph = FALSE;
            continue;
        }
        const WCHAR letter = LetterOf(c);
        if (letter == 0)
            continue; // points, cantillation and the rest leave the letters around them as they are
        bInSpace = FALSE;
        bAfterAleph = keys.Add(KeyOfLetter(letter)) && letter == ALEPH;
        if (c == YOD_YOD_PATAH)
            keys.Add(KeyOfLetter(letter));
        else if (c == ALEPH_LAMED)
        {
            keys.Add(KeyOfLetter(0x05DC));
            bAfterAleph = FALSE;
        }
    }
    return keys.Count();
}
