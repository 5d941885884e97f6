// The US keyboard layout: scan codes of the virtual keys and the characters
// keys make, for MapVirtualKey and TranslateMessage.
#include "user/core/keyboard_layout.h"

#include <array>
#include <cstring>

namespace orva::user
{
namespace
{

// Pairs a virtual key with its scan code, for keys that follow neither the letter rows nor the
// digit and F1–F10 runs.
struct ScanEntry
{
    UINT vk;
    UINT scan;
};

// ScanCodeOf searches this list in order only after its letter, digit and F1–F10 rules fail.
// Several virtual keys share one scan code here, such as VK_CONTROL, VK_LCONTROL and VK_RCONTROL;
// VirtualKeyOfScan then returns the lowest of them.
constexpr ScanEntry kSpecialScans[] = {
    {VK_ESCAPE, 0x01},    {VK_OEM_MINUS, 0x0C},  {VK_OEM_PLUS, 0x0D}, {VK_BACK, 0x0E},
    {VK_TAB, 0x0F},       {VK_OEM_4, 0x1A},      {VK_OEM_6, 0x1B},    {VK_RETURN, 0x1C},
    {VK_CONTROL, 0x1D},   {VK_LCONTROL, 0x1D},   {VK_OEM_1, 0x27},    {VK_OEM_7, 0x28},
    {VK_OEM_3, 0x29},     {VK_SHIFT, 0x2A},      {VK_LSHIFT, 0x2A},   {VK_OEM_5, 0x2B},
    {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34}, {VK_OEM_2, 0x35},    {VK_RSHIFT, 0x36},
    {VK_MULTIPLY, 0x37},  {VK_MENU, 0x38},       {VK_LMENU, 0x38},    {VK_SPACE, 0x39},
    {VK_CAPITAL, 0x3A},   {VK_NUMLOCK, 0x45},    {VK_SCROLL, 0x46},   {VK_HOME, 0x47},
    {VK_UP, 0x48},        {VK_PRIOR, 0x49},      {VK_SUBTRACT, 0x4A}, {VK_LEFT, 0x4B},
    {VK_RIGHT, 0x4D},     {VK_ADD, 0x4E},        {VK_END, 0x4F},      {VK_DOWN, 0x50},
    {VK_NEXT, 0x51},      {VK_INSERT, 0x52},     {VK_DELETE, 0x53},   {VK_F11, 0x57},
    {VK_F12, 0x58},       {VK_RCONTROL, 0x1D},   {VK_RMENU, 0x38},
};

// The letters of each row get consecutive scan codes, starting from that row's value in
// kLetterRowScans. 'W' is at index 1 of the first row, so its code is 0x10 + 1 = 0x11.
constexpr const char* kLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr UINT kLetterRowScans[] = {0x10, 0x1E, 0x2C};

// The characters of keys other than letters: without and with Shift.
struct KeyChars
{
    UINT vk;
    char plain;
    char shifted;
};

constexpr KeyChars kKeyChars[] = {
    {VK_SPACE, ' ', ' '},     {VK_RETURN, '\r', '\r'},  {VK_TAB, '\t', '\t'},
    {VK_BACK, '\b', '\b'},    {VK_ESCAPE, 0x1B, 0x1B},  {VK_MULTIPLY, '*', '*'},
    {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},  {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},    {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},
    {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'},
    {VK_OEM_2, '/', '?'},     {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
};

// Indexed by the digit's value, so Shift with '2' gives kShiftedDigits[2].
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// With Ctrl (and not Alt) the keys that make a control character, and the one
// each makes; letters make 1 to 26.
struct ControlChar
{
    UINT vk;
    char ch;
};

// ControlCharacter searches this list in order; with Ctrl (and not Alt), any key not listed makes
// no character.
constexpr ControlChar kControlChars[] = {
    {VK_RETURN, '\n'}, {VK_BACK, 0x7F},  {VK_ESCAPE, 0x1B}, {VK_OEM_4, 0x1B},
    {VK_OEM_5, 0x1C},  {VK_OEM_6, 0x1D}, {VK_SPACE, ' '},
};

// Ctrl without Alt maps 'A'..'Z' to 1..26, whatever the state of Shift or Caps Lock.
int LetterCharacter(UINT vk, const KeyModifiers& m)
{
    if (m.control && !m.alt)
        return static_cast<int>(vk - 'A' + 1);
    // Shift and Caps Lock cancel each other. 'Q' with only Caps Lock gives 'Q'; with Shift as well
    // it gives 'q'.
    const bool upper = m.shift != m.capsLock;
    return static_cast<int>(upper ? vk : vk - 'A' + 'a');
}

int ControlCharacter(UINT vk)
{
    for (const ControlChar& c : kControlChars)
        if (c.vk == vk)
            return c.ch;
    return 0;
}

// Caps Lock changes letters only.
int TypedCharacter(UINT vk, bool shift)
{
    if (vk >= '0' && vk <= '9')
        return shift ? kShiftedDigits[vk - '0'] : static_cast<int>(vk);
    // Numpad digits ignore Shift, and Caps Lock is never consulted for keys other than letters.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return static_cast<int>('0' + (vk - VK_NUMPAD0));
    for (const KeyChars& k : kKeyChars)
        if (k.vk == vk)
            return shift ? k.shifted : k.plain;
    return 0;
}

} // namespace

UINT ScanCodeOf(UINT vk)
{
    // strchr searches the three rows, which hold all 26 letters between them, so every letter
    // returns from inside this loop.
    if (vk >= 'A' && vk <= 'Z')
        for (int row = 0; row < 3; ++row)
            if (const char* at = std::strchr(kLetterRows[row], static_cast<int>(vk)))
                return kLetterRowScans[row] + static_cast<UINT>(at - kLetterRows[row]);
    // Digits '1' to '9' run from 0x02 to 0x0A, and '0' comes next at 0x0B; a key with no rule and
    // no table entry gives 0.
    if (vk >= '1' && vk <= '9')
        return 0x02 + (vk - '1');
    if (vk == '0')
        return 0x0B;
    if (vk >= VK_F1 && vk <= VK_F10)
        return 0x3B + (vk - VK_F1);
    for (const ScanEntry& e : kSpecialScans)
        if (e.vk == vk)
            return e.scan;
    return 0;
}

UINT VirtualKeyOfScan(UINT scan)
{
    // Tries every virtual key from 1 up through ScanCodeOf, so the lowest match wins; 0 means no
    // key matched.
    for (UINT vk = 1; vk < 256; ++vk)
        if (ScanCodeOf(vk) == scan)
            return vk;
    return 0;
}

int CharacterOf(UINT vk, const KeyModifiers& m)
{
    // Letters are checked before Ctrl, so Ctrl with a letter goes through LetterCharacter. For
    // other keys, Ctrl without Alt looks only at kControlChars, while Ctrl with Alt falls through
    // to the plain and shifted characters.
    if (vk >= 'A' && vk <= 'Z')
        return LetterCharacter(vk, m);
    if (m.control && !m.alt)
        return ControlCharacter(vk);
    return TypedCharacter(vk, m.shift);
}

} // namespace orva::user

using namespace orva::user;

UINT WINAPI MapVirtualKeyA(UINT uCode, UINT uMapType)
{
    switch (uMapType)
    {
    case MAPVK_VK_TO_VSC:
        return ScanCodeOf(uCode);
    case MAPVK_VSC_TO_VK:
        return VirtualKeyOfScan(uCode);
    case MAPVK_VK_TO_CHAR:
    {
        // Called with no modifiers, so CharacterOf returns letters in lowercase and they are
        // raised here: 'A' gives 'a', which becomes 'A'.
        const int ch = CharacterOf(uCode, KeyModifiers{});
        return ch >= 'a' && ch <= 'z' ? static_cast<UINT>(ch - 'a' + 'A') : static_cast<UINT>(ch);
    }
    default:
        return 0;
    }
}
