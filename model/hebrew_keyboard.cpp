#include "hebrew_keyboard.h"

#include "hebrew_text.h"
#include "key_table.h"

namespace
{

const int KEY_ALEPH = 1;
const int KEY_THOUSAND_ALEPH = 29;

// A place by each of its names: its scan code, its virtual key on a US
// keyboard and the letter the standard Russian layout puts there.
struct CPlace
{
    UINT nScanCode;
    UINT nVirtualKey;
    WCHAR chRussian;
    int nKey;
};

// The letters where the layout puts them; the final forms follow the letters
// they end.
const CPlace g_places[] = {
    {0x14, 'T', 0x0435, 1},            // Aleph, Russian Ie
    {0x2E, 'C', 0x0441, 2},            // Beth, Es
    {0x20, 'D', 0x0432, 3},            // Guimel, Ve
    {0x1F, 'S', 0x044B, 4},            // Daleth, Yeru
    {0x2F, 'V', 0x043C, 5},            // Heh, Em
    {0x16, 'U', 0x0433, 6},            // Vav, Ghe
    {0x2C, 'Z', 0x044F, 7},            // Zain, Ya
    {0x24, 'J', 0x043E, 8},            // Cheth, O
    {0x15, 'Y', 0x043D, 9},            // Teth, En
    {0x23, 'H', 0x0440, 10},           // Yod, Er
    {0x21, 'F', 0x0430, 11},           // Kaph, A
    {0x25, 'K', 0x043B, 12},           // Lamed, El
    {0x31, 'N', 0x0442, 13},           // Mem, Te
    {0x30, 'B', 0x0438, 14},           // Nun, I
    {0x2D, 'X', 0x0447, 15},           // Samekh, Che
    {0x22, 'G', 0x043F, 16},           // Ayin, Pe
    {0x19, 'P', 0x0437, 17},           // Peh, Ze
    {0x32, 'M', 0x044C, 18},           // Tzaddi, soft sign
    {0x12, 'E', 0x0443, 19},           // Qoph, U
    {0x13, 'R', 0x043A, 20},           // Resh, Ka
    {0x1E, 'A', 0x0444, 21},           // Shin, Ef
    {0x33, VK_OEM_COMMA, 0x0431, 22},  // Tav, Be
    {0x26, 'L', 0x0434, 24},           // final Kaph, De
    {0x18, 'O', 0x0449, 25},           // final Mem, Shcha
    {0x17, 'I', 0x0448, 26},           // final Nun, Sha
    {0x27, VK_OEM_1, 0x0436, 27},      // final Peh, Zhe
    {0x34, VK_OEM_PERIOD, 0x044E, 28}, // final Tzaddi, Yu
    {0x39, VK_SPACE, 0, KEY_SPACE},    // the space bar
    {0x0E, VK_BACK, 0, KEY_DELETE},    // Backspace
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
    for (const CPlace& place : g_places)
        if (place.nScanCode == nScanCode)
            return Shifted(place.nKey, bShift);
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
                return Shifted(place.nKey, bShift);
        return -1;
    }
    for (const CPlace& place : g_places)
        if (place.nVirtualKey == nVirtualKey)
            return Shifted(place.nKey, bShift);
    return -1;
}
