#include "hebrew_keyboard.h"

#include "key_table.h"

namespace
{

const int KEY_ALEPH = 1;
const int KEY_THOUSAND_ALEPH = 29;

struct CPlace
{
    UINT nScanCode;
    int nKey;
};

// The letters where the layout puts them, by the US keys' names; the final
// forms follow the letters they end.
const CPlace g_places[] = {
    {0x14, 1},                             // T  Aleph
    {0x2E, 2},                             // C  Beth
    {0x20, 3},                             // D  Guimel
    {0x1F, 4},                             // S  Daleth
    {0x2F, 5},                             // V  Heh
    {0x16, 6},                             // U  Vav
    {0x2C, 7},                             // Z  Zain
    {0x24, 8},                             // J  Cheth
    {0x15, 9},                             // Y  Teth
    {0x23, 10},                            // H  Yod
    {0x21, 11},                            // F  Kaph
    {0x25, 12},                            // K  Lamed
    {0x31, 13},                            // N  Mem
    {0x30, 14},                            // B  Nun
    {0x2D, 15},                            // X  Samekh
    {0x22, 16},                            // G  Ayin
    {0x19, 17},                            // P  Peh
    {0x32, 18},                            // M  Tzaddi
    {0x12, 19},                            // E  Qoph
    {0x13, 20},                            // R  Resh
    {0x1E, 21},                            // A  Shin
    {0x33, 22},                            // ,  Tav
    {0x26, 24},                            // L  final Kaph
    {0x18, 25},                            // O  final Mem
    {0x17, 26},                            // I  final Nun
    {0x27, 27},                            // ;  final Peh
    {0x34, 28},                            // .  final Tzaddi
    {0x39, KEY_SPACE}, {0x0E, KEY_DELETE}, // Backspace
};

} // namespace

int KeyOfScanCode(UINT nScanCode, BOOL bShift)
{
    for (const CPlace& place : g_places)
        if (place.nScanCode == nScanCode)
            return bShift && place.nKey == KEY_ALEPH ? KEY_THOUSAND_ALEPH : place.nKey;
    return -1;
}
