// The SDL host's key table: physical keys, named by USB HID usage, to the
// virtual keys and set 1 scan codes a PC keyboard gives on the real system.
#include "key_codes.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>

using orva::host::KeyCodesOf;

namespace
{

struct KeyCase
{
    const char* name;
    int usage;
    char32_t layout;
    UINT virtualKey;
    int scanCode;
    bool extended;
};

TEST(KeyCodes, KeysTheWindowSystemAndTheDialogsUse)
{
    const KeyCase cases[] = {
        {"A", 4, U'a', 'A', 0x1E, false},
        {"Q", 20, U'q', 'Q', 0x10, false},
        {"Z", 29, U'z', 'Z', 0x2C, false},
        {"1", 30, U'1', '1', 0x02, false},
        {"9", 38, U'9', '9', 0x0A, false},
        {"0", 39, U'0', '0', 0x0B, false},
        {"Enter", 40, U'\r', VK_RETURN, 0x1C, false},
        {"Escape", 41, U'\x1B', VK_ESCAPE, 0x01, false},
        {"Backspace", 42, U'\b', VK_BACK, 0x0E, false},
        {"Tab", 43, U'\t', VK_TAB, 0x0F, false},
        {"Space", 44, U' ', VK_SPACE, 0x39, false},
        {"F1", 58, 0, VK_F1, 0x3B, false},
        {"F10", 67, 0, VK_F10, 0x44, false},
        {"F11", 68, 0, VK_F11, 0x57, false},
        {"F12", 69, 0, VK_F12, 0x58, false},
        {"Home", 74, 0, VK_HOME, 0x47, true},
        {"Delete", 76, U'\x7F', VK_DELETE, 0x53, true},
        {"End", 77, 0, VK_END, 0x4F, true},
        {"Right", 79, 0, VK_RIGHT, 0x4D, true},
        {"Left", 80, 0, VK_LEFT, 0x4B, true},
        {"Down", 81, 0, VK_DOWN, 0x50, true},
        {"Up", 82, 0, VK_UP, 0x48, true},
        {"keypad Enter", 88, U'\r', VK_RETURN, 0x1C, true},
        {"left Ctrl", 224, 0, VK_LCONTROL, 0x1D, false},
        {"left Shift", 225, 0, VK_LSHIFT, 0x2A, false},
        {"left Alt", 226, 0, VK_LMENU, 0x38, false},
        {"right Ctrl", 228, 0, VK_RCONTROL, 0x1D, true},
        {"right Shift", 229, 0, VK_RSHIFT, 0x36, false},
        {"right Alt", 230, 0, VK_RMENU, 0x38, true},
    };
    for (const KeyCase& c : cases)
    {
        const auto codes = KeyCodesOf(c.usage, c.layout);
        EXPECT_EQ(codes.virtualKey, c.virtualKey) << c.name;
        EXPECT_EQ(codes.scanCode, c.scanCode) << c.name;
        EXPECT_EQ(codes.extended, c.extended) << c.name;
    }
}

TEST(KeyCodes, EveryLetterHasItsOwnScanCode)
{
    std::set<int> seen;
    for (int usage = 4; usage <= 29; ++usage)
    {
        const auto codes = KeyCodesOf(usage, U'a' + static_cast<char32_t>(usage - 4));
        EXPECT_EQ(codes.virtualKey, 'A' + usage - 4);
        EXPECT_TRUE(seen.insert(codes.scanCode).second) << "usage " << usage;
        // Set 1 puts the letters on the three rows 0x10..0x19, 0x1E..0x26, 0x2C..0x32.
        EXPECT_TRUE((codes.scanCode >= 0x10 && codes.scanCode <= 0x19) ||
                    (codes.scanCode >= 0x1E && codes.scanCode <= 0x26) ||
                    (codes.scanCode >= 0x2C && codes.scanCode <= 0x32))
            << "usage " << usage;
    }
}

TEST(KeyCodes, TheLayoutNamesLettersAndDigitsTheScanCodeTheKey)
{
    // A German keyboard has Z where a US one has Y, and a French one A where Q is.
    const auto z = KeyCodesOf(28, U'z');
    EXPECT_EQ(z.virtualKey, 'Z');
    EXPECT_EQ(z.scanCode, 0x15) << "still the key between T and U";
    const auto a = KeyCodesOf(20, U'a');
    EXPECT_EQ(a.virtualKey, 'A');
    EXPECT_EQ(a.scanCode, 0x10);
    // A layout character on a key that never gives one changes nothing.
    EXPECT_EQ(KeyCodesOf(80, U'x').virtualKey, VK_LEFT);
    EXPECT_EQ(KeyCodesOf(225, U'a').virtualKey, VK_LSHIFT);
    // A character that is no letter or digit leaves the key's own.
    EXPECT_EQ(KeyCodesOf(4, U'\u00E4').virtualKey, 'A');
}

TEST(KeyCodes, KeysTheWindowSystemLacksGiveNothing)
{
    for (int usage : {0, 1, 3, 102, 200, 232, 1000, -5})
        EXPECT_EQ(KeyCodesOf(usage, 0).virtualKey, 0) << "usage " << usage;
}

} // namespace
