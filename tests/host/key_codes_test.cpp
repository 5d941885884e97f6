// The X host's key table: physical keys, named by their Linux input codes, to
// the virtual keys of their places on a US keyboard and the set 1 scan codes
// a PC keyboard gives on the real system.
#include "key_codes.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>

using orva::host::KeyCodesOf;

namespace
{

// code is the Linux input code. scanCode is the set 1 scan code, and extended marks keys that
// carry the extended prefix.
struct KeyCase
{
    const char* name;
    int code;
    UINT virtualKey;
    int scanCode;
    bool extended;
};

TEST(KeyCodes, KeysTheWindowSystemAndTheDialogsUse)
{
    // Some keys share a scan code and differ only by extended: Enter and keypad Enter (0x1C),
    // keypad 7 and Home (0x47), Pause and Num Lock (0x45).
    const KeyCase cases[] = {
        {"Escape", 1, VK_ESCAPE, 0x01, false},
        {"1", 2, '1', 0x02, false},
        {"0", 11, '0', 0x0B, false},
        {"Backspace", 14, VK_BACK, 0x0E, false},
        {"Tab", 15, VK_TAB, 0x0F, false},
        {"Q", 16, 'Q', 0x10, false},
        {"Enter", 28, VK_RETURN, 0x1C, false},
        {"left Ctrl", 29, VK_LCONTROL, 0x1D, false},
        {"A", 30, 'A', 0x1E, false},
        {";", 39, VK_OEM_1, 0x27, false},
        {"left Shift", 42, VK_LSHIFT, 0x2A, false},
        {"Z", 44, 'Z', 0x2C, false},
        {",", 51, VK_OEM_COMMA, 0x33, false},
        {".", 52, VK_OEM_PERIOD, 0x34, false},
        {"right Shift", 54, VK_RSHIFT, 0x36, false},
        {"left Alt", 56, VK_LMENU, 0x38, false},
        {"Space", 57, VK_SPACE, 0x39, false},
        {"F1", 59, VK_F1, 0x3B, false},
        {"F10", 68, VK_F10, 0x44, false},
        {"Num Lock", 69, VK_NUMLOCK, 0x45, true},
        {"keypad 7", 71, VK_NUMPAD7, 0x47, false},
        {"the key beside left Shift", 86, VK_OEM_102, 0x56, false},
        {"F11", 87, VK_F11, 0x57, false},
        {"F12", 88, VK_F12, 0x58, false},
        {"keypad Enter", 96, VK_RETURN, 0x1C, true},
        {"right Ctrl", 97, VK_RCONTROL, 0x1D, true},
        {"right Alt", 100, VK_RMENU, 0x38, true},
        {"Home", 102, VK_HOME, 0x47, true},
        {"Up", 103, VK_UP, 0x48, true},
        {"Left", 105, VK_LEFT, 0x4B, true},
        {"Right", 106, VK_RIGHT, 0x4D, true},
        {"End", 107, VK_END, 0x4F, true},
        {"Down", 108, VK_DOWN, 0x50, true},
        {"Insert", 110, VK_INSERT, 0x52, true},
        {"Delete", 111, VK_DELETE, 0x53, true},
        {"Pause", 119, VK_PAUSE, 0x45, false},
        {"menu key", 127, VK_APPS, 0x5D, true},
    };
    for (const KeyCase& c : cases)
    {
        const auto codes = KeyCodesOf(c.code);
        EXPECT_EQ(codes.virtualKey, c.virtualKey) << c.name;
        EXPECT_EQ(codes.scanCode, c.scanCode) << c.name;
        EXPECT_EQ(codes.extended, c.extended) << c.name;
    }
}

// Within each row the letters' Linux codes are consecutive. Their scan codes equal those Linux
// codes, so Q is 16 and 0x10.
TEST(KeyCodes, EveryLetterSitsAtItsUsPlace)
{
    // The three letter rows of a US keyboard, left to right, and the Linux
    // code of each row's first key.
    const struct
    {
        const char* letters;
        int first;
    } rows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
    std::set<int> seen;
    for (const auto& row : rows)
        for (int i = 0; row.letters[i] != '\0'; ++i)
        {
            const auto codes = KeyCodesOf(row.first + i);
            EXPECT_EQ(codes.virtualKey, static_cast<UINT>(row.letters[i])) << row.letters[i];
            EXPECT_EQ(codes.scanCode, row.first + i) << row.letters[i];
            // Every letter must get a different virtual key, and 10 + 9 + 7 = 26 letters fill the
            // set.
            EXPECT_TRUE(seen.insert(codes.virtualKey).second) << row.letters[i];
        }
    EXPECT_EQ(seen.size(), 26u);
}

TEST(KeyCodes, KeysTheWindowSystemLacksGiveNothing)
{
    // Codes outside the table, including zero, a negative code and ones past its end, give virtual
    // key 0.
    for (int code : {0, 84, 85, 89, 101, 112, 200, 1000, -5})
        EXPECT_EQ(KeyCodesOf(code).virtualKey, 0) << "code " << code;
}

} // namespace
