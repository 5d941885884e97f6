// The key table: USB HID usages (keyboard page 0x07) to virtual keys and set 1
// scan codes, as a PC keyboard reports them on the real system.
#include "key_codes.h"

#include <array>

namespace orva::host
{
namespace
{

struct Entry
{
    std::uint16_t usage;
    std::uint16_t virtualKey;
    std::uint16_t scanCode;
    bool extended;
};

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

// The keys that are not letters or digits. Letters (usages 4..29) and the
// digit row (30..39) are laid out in order and handled apart.
// clang-format off
constexpr std::array kKeys{
    Entry{40, kReturn, 0x1C, false},
    Entry{41, kEscape, 0x01, false},
    Entry{42, kBack, 0x0E, false},
    Entry{43, kTab, 0x0F, false},
    Entry{44, kSpace, 0x39, false},
    Entry{45, kOemMinus, 0x0C, false},
    Entry{46, kOemPlus, 0x0D, false},
    Entry{47, kOem4, 0x1A, false},
    Entry{48, kOem6, 0x1B, false},
    Entry{49, kOem5, 0x2B, false},
    Entry{50, kOem5, 0x2B, false}, // the non-US # sits where \ does
    Entry{51, kOem1, 0x27, false},
    Entry{52, kOem7, 0x28, false},
    Entry{53, kOem3, 0x29, false},
    Entry{54, kOemComma, 0x33, false},
    Entry{55, kOemPeriod, 0x34, false},
    Entry{56, kOem2, 0x35, false},
    Entry{57, kCapital, 0x3A, false},
    Entry{70, kSnapshot, 0x37, true},
    Entry{71, kScroll, 0x46, false},
    Entry{72, kPause, 0x45, false},
    Entry{73, kInsert, 0x52, true},
    Entry{74, kHome, 0x47, true},
    Entry{75, kPrior, 0x49, true},
    Entry{76, kDelete, 0x53, true},
    Entry{77, kEnd, 0x4F, true},
    Entry{78, kNext, 0x51, true},
    Entry{79, kRight, 0x4D, true},
    Entry{80, kLeft, 0x4B, true},
    Entry{81, kDown, 0x50, true},
    Entry{82, kUp, 0x48, true},
    Entry{83, kNumLock, 0x45, true},
    Entry{84, kDivide, 0x35, true},
    Entry{85, kMultiply, 0x37, false},
    Entry{86, kSubtract, 0x4A, false},
    Entry{87, kAdd, 0x4E, false},
    Entry{88, kReturn, 0x1C, true},
    Entry{89, kNumpad0 + 1, 0x4F, false},
    Entry{90, kNumpad0 + 2, 0x50, false},
    Entry{91, kNumpad0 + 3, 0x51, false},
    Entry{92, kNumpad0 + 4, 0x4B, false},
    Entry{93, kNumpad0 + 5, 0x4C, false},
    Entry{94, kNumpad0 + 6, 0x4D, false},
    Entry{95, kNumpad0 + 7, 0x47, false},
    Entry{96, kNumpad0 + 8, 0x48, false},
    Entry{97, kNumpad0 + 9, 0x49, false},
    Entry{98, kNumpad0, 0x52, false},
    Entry{99, kDecimal, 0x53, false},
    Entry{100, kOem102, 0x56, false},
    Entry{101, kApps, 0x5D, true},
    Entry{224, kLeftControl, 0x1D, false},
    Entry{225, kLeftShift, 0x2A, false},
    Entry{226, kLeftMenu, 0x38, false},
    Entry{227, kLeftWin, 0x5B, true},
    Entry{228, kRightControl, 0x1D, true},
    Entry{229, kRightShift, 0x36, false},
    Entry{230, kRightMenu, 0x38, true},
    Entry{231, kRightWin, 0x5C, true},
};
// clang-format on

// Set 1 scan codes of the letters A..Z, in alphabetical order.
constexpr std::array<std::uint16_t, 26> kLetterScanCodes{
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

constexpr int kUsageA = 4;
constexpr int kUsageZ = 29;
constexpr int kUsage1 = 30;
constexpr int kUsage0 = 39;
constexpr int kUsageF1 = 58;
constexpr int kUsageF12 = 69;

// The virtual key of a letter or digit the layout puts on the key, if any.
std::uint16_t LayoutKey(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return static_cast<std::uint16_t>('A' + (c - U'a'));
    if (c >= U'A' && c <= U'Z')
        return static_cast<std::uint16_t>(c);
    if (c >= U'0' && c <= U'9')
        return static_cast<std::uint16_t>(c);
    return 0;
}

} // namespace

KeyCodes KeyCodesOf(int usbUsage, char32_t layoutCharacter)
{
    KeyCodes codes;
    if (usbUsage >= kUsageA && usbUsage <= kUsageZ)
        codes = {static_cast<std::uint16_t>('A' + usbUsage - kUsageA),
                 kLetterScanCodes[static_cast<std::size_t>(usbUsage - kUsageA)], false};
    else if (usbUsage >= kUsage1 && usbUsage <= kUsage0)
    {
        // USB counts 1..9 then 0, as the keys lie; so does set 1 (0x02..0x0B).
        const int place = usbUsage - kUsage1;
        codes = {static_cast<std::uint16_t>(place == 9 ? '0' : '1' + place),
                 static_cast<std::uint16_t>(0x02 + place), false};
    }
    else if (usbUsage >= kUsageF1 && usbUsage <= kUsageF12)
    {
        const int n = usbUsage - kUsageF1; // F11 and F12 came later, away from F10
        codes = {static_cast<std::uint16_t>(kF1 + n),
                 static_cast<std::uint16_t>(n < 10 ? 0x3B + n : 0x57 + (n - 10)), false};
    }
    else
    {
        for (const Entry& e : kKeys)
            if (e.usage == usbUsage)
            {
                codes = {e.virtualKey, e.scanCode, e.extended};
                break;
            }
    }
    // A layout that puts another letter or digit on a character key decides
    // the virtual key; the keypad, modifiers and the like keep theirs.
    if (codes.virtualKey != 0 && usbUsage >= kUsageA && usbUsage <= 56)
        if (const std::uint16_t fromLayout = LayoutKey(layoutCharacter); fromLayout != 0)
            codes.virtualKey = fromLayout;
    return codes;
}

} // namespace orva::host
