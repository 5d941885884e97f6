#include "hebrew_keyboard.h"

#include "hebrew_text.h"
#include "key_table.h"

namespace
{

// The physical keys by their other names: the virtual key a US keyboard
// gives them and the letter the standard Russian layout puts there. These are
// facts of the places, not of the letters; the key table says which letter
// each place enters.
struct CPlace
{
    UINT nScanCode;
    UINT nVirtualKey;
    WCHAR chRussian;
};

const CPlace g_places[] = {
    {0x14, 'T', 0x0435},           // Aleph, Russian Ie
    {0x2E, 'C', 0x0441},           // Beth, Es
    {0x20, 'D', 0x0432},           // Guimel, Ve
    {0x1F, 'S', 0x044B},           // Daleth, Yeru
    {0x2F, 'V', 0x043C},           // Heh, Em
    {0x16, 'U', 0x0433},           // Vav, Ghe
    {0x2C, 'Z', 0x044F},           // Zain, Ya
    {0x24, 'J', 0x043E},           // Cheth, O
    {0x15, 'Y', 0x043D},           // Teth, En
    {0x23, 'H', 0x0440},           // Yod, Er
    {0x21, 'F', 0x0430},           // Kaph, A
    {0x25, 'K', 0x043B},           // Lamed, El
    {0x31, 'N', 0x0442},           // Mem, Te
    {0x30, 'B', 0x0438},           // Nun, I
    {0x2D, 'X', 0x0447},           // Samekh, Che
    {0x22, 'G', 0x043F},           // Ayin, Pe
    {0x19, 'P', 0x0437},           // Peh, Ze
    {0x32, 'M', 0x044C},           // Tzaddi, soft sign
    {0x12, 'E', 0x0443},           // Qoph, U
    {0x13, 'R', 0x043A},           // Resh, Ka
    {0x1E, 'A', 0x0444},           // Shin, Ef
    {0x33, VK_OEM_COMMA, 0x0431},  // Tav, Be
    {0x26, 'L', 0x0434},           // final Kaph, De
    {0x18, 'O', 0x0449},           // final Mem, Shcha
    {0x17, 'I', 0x0448},           // final Nun, Sha
    {0x27, VK_OEM_1, 0x0436},      // final Peh, Zhe
    {0x34, VK_OEM_PERIOD, 0x044E}, // final Tzaddi, Yu
    {0x39, VK_SPACE, 0},           // the space bar
    {0x0E, VK_BACK, 0},            // Backspace
};

const UINT LAST_STANDARD_SCAN_CODE = 0x58; // F12

// The Unicode blocks of the layouts' letters.
const WCHAR HEBREW_FIRST = 0x0590;
const WCHAR HEBREW_LAST = 0x05FF;
const WCHAR CYRILLIC_FIRST = 0x0400;
const WCHAR CYRILLIC_LAST = 0x04FF;

int Shifted(int nKey, BOOL bShift)
{
    return bShift && nKey == KEY_ALEPH ? KEY_THOUSAND_ALEPH : nKey;
}

} // namespace

int KeyOfScanCode(UINT nScanCode, BOOL bShift)
{
    if (nScanCode == 0)
        return -1; // the keys with no place of their own
    for (int nKey = 0; nKey < KEY_COUNT; nKey++)
        if (g_keyRows[nKey].nScanCode == nScanCode)
            return Shifted(nKey, bShift);
    return -1;
}

BOOL IsStandardScanCode(UINT nScanCode)
{
    return nScanCode >= 1 && nScanCode <= LAST_STANDARD_SCAN_CODE;
}

int KeyOfUnplacedKey(UINT nVirtualKey, WCHAR chLayout, BOOL bShift)
{
    if (chLayout >= HEBREW_FIRST && chLayout <= HEBREW_LAST)
        return Shifted(KeyOfLetter(chLayout), bShift);
    if (chLayout >= CYRILLIC_FIRST && chLayout <= CYRILLIC_LAST)
    {
        for (const CPlace& place : g_places)
            if (place.chRussian == chLayout)
                return KeyOfScanCode(place.nScanCode, bShift);
        return -1;
    }
    for (const CPlace& place : g_places)
        if (place.nVirtualKey == nVirtualKey)
            return KeyOfScanCode(place.nScanCode, bShift);
    return -1;
}
