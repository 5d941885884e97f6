// The web host's key names: a key as KeyboardEvent.code names its place
// gives the virtual key and set 1 scan code of that place, whatever the
// layout's character on it.
#include "key_code_names.h"

#include <windows.h>

#include <gtest/gtest.h>

using orva::host::KeyCodesOfCodeName;

namespace
{

struct NamedKey
{
    const char* code;
    UINT virtualKey;
    int scanCode;
    bool extended;
};

TEST(KeyCodeNames, PlacesGiveTheKeysOfTheDesktop)
{
    const NamedKey cases[] = {
        // The Hebrew letters' places: Aleph on T, Bet on C, Shin on A.
        {"KeyT", 'T', 0x14, false},
        {"KeyC", 'C', 0x2E, false},
        {"KeyA", 'A', 0x1E, false},
        {"Digit1", '1', 0x02, false},
        {"Comma", VK_OEM_COMMA, 0x33, false},
        {"Slash", VK_OEM_2, 0x35, false},
        {"Space", VK_SPACE, 0x39, false},
        {"Escape", VK_ESCAPE, 0x01, false},
        {"Enter", VK_RETURN, 0x1C, false},
        {"ShiftLeft", VK_LSHIFT, 0x2A, false},
        {"ControlRight", VK_RCONTROL, 0x1D, true},
        {"AltLeft", VK_LMENU, 0x38, false},
        {"Insert", VK_INSERT, 0x52, true},
        {"ArrowLeft", VK_LEFT, 0x4B, true},
        {"NumpadEnter", VK_RETURN, 0x1C, true},
        {"F10", VK_F10, 0x44, false},
    };
    for (const NamedKey& c : cases)
    {
        SCOPED_TRACE(c.code);
        const auto codes = KeyCodesOfCodeName(c.code);
        EXPECT_EQ(codes.virtualKey, c.virtualKey);
        EXPECT_EQ(codes.scanCode, c.scanCode);
        EXPECT_EQ(codes.extended, c.extended);
    }
}

TEST(KeyCodeNames, NamesOutsideTheTableGiveNoKey)
{
    for (const char* name : {"", "keyt", "KeyT ", "Unidentified", "Fn", "MediaPlayPause"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(KeyCodesOfCodeName(name).virtualKey, 0);
    }
}

} // namespace
