// The key table: Linux input codes to virtual keys and set 1 scan codes, as a
// PC keyboard reports them on the real system. The codes of the main block,
// 1 to 88, are the set 1 scan codes themselves; the keys that came later
// (the second Ctrl and Alt, the arrows and their block) have codes of their
// own and the E0 prefix.
#include "key_codes.h"

#include <array>

namespace orva::host
{
namespace
{

// Virtual-key codes by their documented values.
enum : std::uint16_t
{
    kBack = 0x08,
    kTab = 0x09,
    kReturn = 0x0D,
    kPause = 0x13,
    kCapital = 0x14,
    kEscape = 0x1B,
    kSpace = 0x20,
    kPrior = 0x21,
    kNext = 0x22,
    kEnd = 0x23,
    kHome = 0x24,
    kLeft = 0x25,
    kUp = 0x26,
    kRight = 0x27,
    kDown = 0x28,
    kSnapshot = 0x2C,
    kInsert = 0x2D,
    kDelete = 0x2E,
    kLeftWin = 0x5B,
    kRightWin = 0x5C,
    kApps = 0x5D,
    kNumpad0 = 0x60,
    kMultiply = 0x6A,
    kAdd = 0x6B,
    kSubtract = 0x6D,
    kDecimal = 0x6E,
    kDivide = 0x6F,
    kF1 = 0x70,
    kNumLock = 0x90,
    kScroll = 0x91,
    kLeftShift = 0xA0,
    kRightShift = 0xA1,
    kLeftControl = 0xA2,
    kRightControl = 0xA3,
    kLeftMenu = 0xA4,
    kRightMenu = 0xA5,
    kOem1 = 0xBA, // ;:
    kOemPlus = 0xBB,
    kOemComma = 0xBC,
    kOemMinus = 0xBD,
    kOemPeriod = 0xBE,
    kOem2 = 0xBF,   // /?
    kOem3 = 0xC0,   // `~
    kOem4 = 0xDB,   // [{
    kOem5 = 0xDC,   // \|
    kOem6 = 0xDD,   // ]}
    kOem7 = 0xDE,   // '"
    kOem102 = 0xE2, // the extra key beside left Shift
};

constexpr std::uint16_t Letter(char c)
{
    return static_cast<std::uint16_t>(c);
}

// The main block by code (= scan code), as the keys lie on a US keyboard.
// clang-format off
constexpr std::array<std::uint16_t, 89> kMainBlock{
    0,           kEscape,     '1',         '2',         '3',          '4',        '5',
    '6',         '7',         '8',         '9',         '0',          kOemMinus,  kOemPlus,
    kBack,       kTab,        Letter('Q'), Letter('W'), Letter('E'),  Letter('R'), Letter('T'),
    Letter('Y'), Letter('U'), Letter('I'), Letter('O'), Letter('P'),  kOem4,      kOem6,
    kReturn,     kLeftControl, Letter('A'), Letter('S'), Letter('D'), Letter('F'), Letter('G'),
    Letter('H'), Letter('J'), Letter('K'), Letter('L'), kOem1,        kOem7,      kOem3,
    kLeftShift,  kOem5,       Letter('Z'), Letter('X'), Letter('C'),  Letter('V'), Letter('B'),
    Letter('N'), Letter('M'), kOemComma,   kOemPeriod,  kOem2,        kRightShift, kMultiply,
    kLeftMenu,   kSpace,      kCapital,    kF1,         kF1 + 1,      kF1 + 2,    kF1 + 3,
    kF1 + 4,     kF1 + 5,     kF1 + 6,     kF1 + 7,     kF1 + 8,      kF1 + 9,    kNumLock,
    kScroll,     kNumpad0 + 7, kNumpad0 + 8, kNumpad0 + 9, kSubtract, kNumpad0 + 4, kNumpad0 + 5,
    kNumpad0 + 6, kAdd,       kNumpad0 + 1, kNumpad0 + 2, kNumpad0 + 3, kNumpad0, kDecimal,
    0,           0,           kOem102,     kF1 + 10,    kF1 + 11,
};
// clang-format on

struct Later
{
    int code;
    KeyCodes codes;
};

// The keys outside the main block, by their Linux codes.
constexpr std::array kLaterKeys{
    Later{96, {kReturn, 0x1C, true}},       // keypad Enter
    Later{97, {kRightControl, 0x1D, true}}, //
    Later{98, {kDivide, 0x35, true}},       // keypad /
    Later{99, {kSnapshot, 0x37, true}},     // Print Screen
    Later{100, {kRightMenu, 0x38, true}},   // right Alt (AltGr)
    Later{102, {kHome, 0x47, true}},        //
    Later{103, {kUp, 0x48, true}},          //
    Later{104, {kPrior, 0x49, true}},       //
    Later{105, {kLeft, 0x4B, true}},        //
    Later{106, {kRight, 0x4D, true}},       //
    Later{107, {kEnd, 0x4F, true}},         //
    Later{108, {kDown, 0x50, true}},        //
    Later{109, {kNext, 0x51, true}},        //
    Later{110, {kInsert, 0x52, true}},      //
    Later{111, {kDelete, 0x53, true}},      //
    Later{119, {kPause, 0x45, false}},      //
    Later{125, {kLeftWin, 0x5B, true}},     //
    Later{126, {kRightWin, 0x5C, true}},    //
    Later{127, {kApps, 0x5D, true}},        // the menu key
};

// Num Lock shares its scan code with Pause and carries the prefix instead.
constexpr int kNumLockCode = 69;

} // namespace

KeyCodes KeyCodesOf(int linuxKeyCode)
{
    if (linuxKeyCode > 0 && linuxKeyCode < static_cast<int>(kMainBlock.size()))
    {
        const std::uint16_t vk = kMainBlock[static_cast<std::size_t>(linuxKeyCode)];
        if (vk == 0)
            return {};
        return {vk, static_cast<std::uint16_t>(linuxKeyCode), linuxKeyCode == kNumLockCode};
    }
    for (const Later& key : kLaterKeys)
        if (key.code == linuxKeyCode)
            return key.codes;
    return {};
}

} // namespace orva::host
