// The characters of key presses, and ToUnicode.
#include "user/core/typed_characters.h"

#include <array>

namespace orva::user
{
namespace
{

struct DesktopCharacter
{
    char32_t character = 0; // 0: the desktop reported none
    bool shift = false;
    bool capsLock = false;
};

std::array<DesktopCharacter, 256> g_desktop{};

bool Plain(const KeyModifiers& m)
{
    return !m.control && !m.alt;
}

} // namespace

void NoteDesktopCharacter(UINT vk, const KeyModifiers& m, char32_t character)
{
    if (vk < g_desktop.size() && Plain(m))
        g_desktop[vk] = {character, m.shift, m.capsLock};
}

char32_t CharacterOfPress(UINT vk, const KeyModifiers& m)
{
    if (vk < g_desktop.size() && Plain(m))
    {
        const DesktopCharacter& d = g_desktop[vk];
        if (d.character != 0 && d.shift == m.shift && d.capsLock == m.capsLock)
            return d.character;
    }
    return static_cast<char32_t>(CharacterOf(vk, m));
}

} // namespace orva::user

using namespace orva::user;

int WINAPI ToUnicode(UINT wVirtKey, UINT /*wScanCode*/, const BYTE* lpKeyState, LPWSTR pwszBuff,
                     int cchBuff, UINT /*wFlags*/)
{
    // The layout translates by the virtual key; it has no dead keys, so the
    // flags that keep their state change nothing.
    if (lpKeyState == nullptr || pwszBuff == nullptr || wVirtKey > 0xFF)
        return 0;
    constexpr BYTE kDown = 0x80;
    KeyModifiers m;
    m.shift = (lpKeyState[VK_SHIFT] & kDown) != 0;
    m.control = (lpKeyState[VK_CONTROL] & kDown) != 0;
    m.alt = (lpKeyState[VK_MENU] & kDown) != 0;
    m.capsLock = (lpKeyState[VK_CAPITAL] & 0x01) != 0;
    const char32_t c = CharacterOfPress(wVirtKey, m);
    if (c == 0)
        return 0;
    if (c < 0x10000)
    {
        if (cchBuff < 1)
            return 0;
        pwszBuff[0] = static_cast<WCHAR>(c);
        return 1;
    }
    if (cchBuff < 2)
        return 0;
    pwszBuff[0] = static_cast<WCHAR>(0xD800 + ((c - 0x10000) >> 10));
    pwszBuff[1] = static_cast<WCHAR>(0xDC00 + ((c - 0x10000) & 0x3FF));
    return 2;
}
