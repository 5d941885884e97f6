// The key state tables, GetKeyState and GetAsyncKeyState.
#include "user/core/key_state.h"

#include "user/core/typed_characters.h"

#include <array>
#include <cstddef>

namespace orva::user
{
namespace
{

// Only NoteKeyMessage and NoteButtonMessage change this table. IsKeyDown, MouseKeyFlags,
// CurrentModifiers and GetKeyState read it, so it runs behind the host by any raw events not yet
// turned into messages.
std::array<BYTE, 256> g_keys{};      // as of the last input message made
// NoteHostEvent updates it as each event is taken from the host, before the event becomes a
// message; only GetAsyncKeyState reads it.
std::array<BYTE, 256> g_asyncKeys{}; // as the host last reported

// Each byte keeps the down state in its high bit and the toggle in its low bit.
constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

// Any button other than Right or Middle counts as the left one.
UINT ButtonKey(host::MouseButton b)
{
    switch (b)
    {
    case host::MouseButton::Right:
        return VK_RBUTTON;
    case host::MouseButton::Middle:
        return VK_MBUTTON;
    default:
        return VK_LBUTTON;
    }
}

// A key going down toggles it.
void SetKey(std::array<BYTE, 256>& keys, UINT vk, bool down)
{
    // Unmasked virtual keys from NoteHostEvent can reach this point, so codes past the table are
    // dropped rather than indexed.
    if (vk >= 256)
        return;
    BYTE& k = keys[vk];
    // The toggle flips only when a key goes from up to down, so repeated key-downs for a held key
    // leave it as it is. Example: a byte of 0x00 goes to 0x81 on the press, 0x01 on the release,
    // and 0x80 on the next press.
    if (down && (k & kDown) == 0)
        k = static_cast<BYTE>(k ^ kToggled);
    k = static_cast<BYTE>(down ? (k | kDown) : (k & ~kDown));
}

} // namespace

UINT GenericKey(UINT vk)
{
    switch (vk)
    {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return vk;
    }
}

void NoteKeyMessage(UINT vk, bool down)
{
    SetKey(g_keys, vk, down);
    // For a key that is its own generic key, this second call finds it already down, so the toggle
    // flips once, not twice.
    SetKey(g_keys, GenericKey(vk), down);
}

void NoteButtonMessage(host::MouseButton button, bool down)
{
    SetKey(g_keys, ButtonKey(button), down);
}

void NoteHostEvent(const host::Event& e)
{
    switch (e.kind)
    {
    case host::EventKind::MouseDown:
    case host::EventKind::MouseUp:
        SetKey(g_asyncKeys, ButtonKey(e.button), e.kind == host::EventKind::MouseDown);
        break;
    case host::EventKind::KeyDown:
    case host::EventKind::KeyUp:
        SetKey(g_asyncKeys, e.virtualKey, e.kind == host::EventKind::KeyDown);
        SetKey(g_asyncKeys, GenericKey(e.virtualKey), e.kind == host::EventKind::KeyDown);
        break;
    default:
        break;
    }
}

bool IsKeyDown(UINT vk)
{
    // Masking keeps any UINT inside the table.
    return (g_keys[vk & 0xFF] & kDown) != 0;
}

WPARAM MouseKeyFlags()
{
    WPARAM flags = 0;
    if (IsKeyDown(VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (IsKeyDown(VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (IsKeyDown(VK_MBUTTON))
        flags |= MK_MBUTTON;
    if (IsKeyDown(VK_SHIFT))
        flags |= MK_SHIFT;
    if (IsKeyDown(VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

KeyModifiers CurrentModifiers()
{
    KeyModifiers m;
    m.shift = IsKeyDown(VK_SHIFT);
    m.control = IsKeyDown(VK_CONTROL);
    m.alt = IsKeyDown(VK_MENU);
    // Caps Lock counts by its toggle bit, not by whether it is held.
    m.capsLock = (g_keys[VK_CAPITAL] & kToggled) != 0;
    return m;
}

char32_t CharacterForKey(UINT virtualKey)
{
    return CharacterOfPress(virtualKey, CurrentModifiers());
}

} // namespace orva::user

using namespace orva::user;

SHORT WINAPI GetKeyState(int nVirtKey)
{
    const BYTE k = g_keys[static_cast<std::size_t>(nVirtKey) & 0xFF];
    // When the key is down, every bit of the high byte is set, so the SHORT is negative. The
    // toggle stays in bit 0: held and toggled gives 0xFF81.
    return static_cast<SHORT>(((k & kDown) != 0 ? 0xFF80 : 0) | (k & kToggled));
}

SHORT WINAPI GetAsyncKeyState(int vKey)
{
    const BYTE k = g_asyncKeys[static_cast<std::size_t>(vKey) & 0xFF];
    // Only the down bit is reported; the toggle is not.
    return static_cast<SHORT>((k & kDown) != 0 ? 0x8000 : 0);
}
