// The keyboard from host events to what programs read: the character each
// key makes under the modifiers held (WM_CHAR and WM_SYSCHAR, ToUnicode), the
// desktop layout's character where the host reports one, MapVirtualKey, the
// key state GetKeyState and GetAsyncKeyState report, and the wheel.
#include "test_names.h"
#include "user_test.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace orva::test;
using ::testing::ElementsAre;

namespace
{

// A focused child of the active window, which the keys go to.
class Keyboard : public UserTest
{
protected:
    // Creation messages run out before SetFocus, and the log is cleared after it, so each test's
    // log holds only what its own host events produce.
    Keyboard()
    {
        top = CreateTopLevel(0, 0, 200, 100);
        focus = CreateChild(top, 1, 0, 0, 10, 10);
        RunUntilIdle();
        SetFocus(focus);
        log.Clear();
    }
    // Destroying the top-level window also destroys the focused child.
    ~Keyboard() override { DestroyWindow(top); }

    HWND top = nullptr;
    // A 10 by 10 child at the top-left of top, so the wheel test's point 150,50 lies inside top
    // but outside it.
    HWND focus = nullptr;
};

struct Chord
{
    const char* name;
    std::vector<std::uint16_t> held; // pressed in order before the key, released after it
    bool capsLock;                   // Caps Lock toggled on for the key, and off again after
    // The virtual key pressed and released between the held keys' presses and their releases.
    std::uint16_t key;
    UINT message; // WM_CHAR or WM_SYSCHAR; 0 when the key makes no character
    // The expected wParam; for a Control chord it is the letter's place in the alphabet, so Ctrl+C
    // gives 3 and Ctrl+Z gives 26.
    WPARAM character;
};

// Prints a case by its name alone, so failure output shows the name instead of the struct's bytes.
void PrintTo(const Chord& c, std::ostream* out)
{
    *out << c.name;
}

class Characters : public Keyboard, public ::testing::WithParamInterface<Chord>
{
};

TEST_P(Characters, EachKeyMakesItsCharacterUnderTheModifiersHeld)
{
    const Chord& c = GetParam();
    // Caps Lock is a complete press made before the held keys go down, so only its toggle is in
    // force for the key, not a held Caps Lock.
    if (c.capsLock)
        host.Key(VK_CAPITAL);
    for (std::uint16_t vk : c.held)
        host.KeyDown(vk);
    host.Key(c.key);
    // Held keys come up in reverse order, so with {VK_CONTROL, VK_SHIFT} Shift is released before
    // Control.
    for (auto vk = c.held.rbegin(); vk != c.held.rend(); ++vk)
        host.KeyUp(*vk);
    if (c.capsLock)
        host.Key(VK_CAPITAL);
    // Every host event is queued before any message is handled, so the host has released
    // everything by the time the key messages are translated.
    RunUntilIdle();
    // WM_CHAR and WM_SYSCHAR are pooled, so a character sent as the wrong one of the two still
    // counts once and fails on the message-name check instead of on the count.
    std::vector<LoggedMessage> made = log.Of(WM_CHAR);
    for (const LoggedMessage& m : log.Of(WM_SYSCHAR))
        made.push_back(m);
    if (c.message == 0)
    {
        // The streamed wParam is evaluated only when the expectation fails, so made.at(0) runs
        // only on a non-empty vector.
        EXPECT_TRUE(made.empty()) << "made " << made.at(0).wParam;
        return;
    }
    ASSERT_EQ(made.size(), 1u);
    // Compared through MessageName, so a failure prints message names instead of numbers.
    EXPECT_EQ(MessageName(made[0].message), MessageName(c.message));
    EXPECT_EQ(made[0].wParam, c.character);
    // The character goes to the focused child, not to the active top-level window.
    EXPECT_EQ(made[0].hwnd, focus);
}

// Cases worth noting: Caps Lock with Shift gives lowercase; Caps Lock leaves digits alone; Ctrl
// with [ gives 0x1B, the same as Escape; Ctrl with a digit or a semicolon gives nothing; Shift on
// a numpad digit still gives the digit; Alt, and Ctrl+Alt, turn the character into WM_SYSCHAR.
INSTANTIATE_TEST_SUITE_P(
    , Characters,
    ::testing::Values(
        Chord{"Letter", {}, false, 'A', WM_CHAR, 'a'},
        Chord{"ShiftLetter", {VK_SHIFT}, false, 'A', WM_CHAR, 'A'},
        Chord{"LeftShiftLetter", {VK_LSHIFT}, false, 'Q', WM_CHAR, 'Q'},
        Chord{"RightShiftLetter", {VK_RSHIFT}, false, 'Z', WM_CHAR, 'Z'},
        Chord{"CapsLockLetter", {}, true, 'A', WM_CHAR, 'A'},
        Chord{"CapsLockShiftLetter", {VK_SHIFT}, true, 'A', WM_CHAR, 'a'},
        Chord{"ControlLetter", {VK_CONTROL}, false, 'C', WM_CHAR, 3},
        Chord{"ControlShiftLetter", {VK_CONTROL, VK_SHIFT}, false, 'Z', WM_CHAR, 26},
        Chord{"ControlReturn", {VK_CONTROL}, false, VK_RETURN, WM_CHAR, '\n'},
        Chord{"ControlBackspace", {VK_CONTROL}, false, VK_BACK, WM_CHAR, 0x7F},
        Chord{"ControlEscape", {VK_CONTROL}, false, VK_ESCAPE, WM_CHAR, 0x1B},
        Chord{"ControlOpenBracket", {VK_CONTROL}, false, VK_OEM_4, WM_CHAR, 0x1B},
        Chord{"ControlBackslash", {VK_CONTROL}, false, VK_OEM_5, WM_CHAR, 0x1C},
        Chord{"ControlCloseBracket", {VK_CONTROL}, false, VK_OEM_6, WM_CHAR, 0x1D},
        Chord{"ControlSpace", {VK_CONTROL}, false, VK_SPACE, WM_CHAR, ' '},
        Chord{"ControlDigit", {VK_CONTROL}, false, '1', 0, 0},
        Chord{"ControlSemicolon", {VK_CONTROL}, false, VK_OEM_1, 0, 0},
        Chord{"Digit", {}, false, '7', WM_CHAR, '7'},
        Chord{"ShiftOne", {VK_SHIFT}, false, '1', WM_CHAR, '!'},
        Chord{"ShiftZero", {VK_SHIFT}, false, '0', WM_CHAR, ')'},
        Chord{"ShiftNine", {VK_SHIFT}, false, '9', WM_CHAR, '('},
        Chord{"CapsLockDigit", {}, true, '2', WM_CHAR, '2'},
        Chord{"NumpadDigit", {}, false, VK_NUMPAD5, WM_CHAR, '5'},
        Chord{"ShiftNumpadDigit", {VK_SHIFT}, false, VK_NUMPAD0, WM_CHAR, '0'},
        Chord{"Space", {}, false, VK_SPACE, WM_CHAR, ' '},
        Chord{"ShiftSpace", {VK_SHIFT}, false, VK_SPACE, WM_CHAR, ' '},
        Chord{"Return", {}, false, VK_RETURN, WM_CHAR, '\r'},
        Chord{"Tab", {}, false, VK_TAB, WM_CHAR, '\t'},
        Chord{"Backspace", {}, false, VK_BACK, WM_CHAR, '\b'},
        Chord{"Escape", {}, false, VK_ESCAPE, WM_CHAR, 0x1B},
        Chord{"Multiply", {}, false, VK_MULTIPLY, WM_CHAR, '*'},
        Chord{"Add", {}, false, VK_ADD, WM_CHAR, '+'},
        Chord{"Subtract", {}, false, VK_SUBTRACT, WM_CHAR, '-'},
        Chord{"Decimal", {}, false, VK_DECIMAL, WM_CHAR, '.'},
        Chord{"Divide", {}, false, VK_DIVIDE, WM_CHAR, '/'},
        Chord{"Semicolon", {}, false, VK_OEM_1, WM_CHAR, ';'},
        Chord{"ShiftSemicolon", {VK_SHIFT}, false, VK_OEM_1, WM_CHAR, ':'},
        Chord{"ShiftPlus", {VK_SHIFT}, false, VK_OEM_PLUS, WM_CHAR, '+'},
        Chord{"Comma", {}, false, VK_OEM_COMMA, WM_CHAR, ','},
        Chord{"ShiftMinus", {VK_SHIFT}, false, VK_OEM_MINUS, WM_CHAR, '_'},
        Chord{"ShiftPeriod", {VK_SHIFT}, false, VK_OEM_PERIOD, WM_CHAR, '>'},
        Chord{"Slash", {}, false, VK_OEM_2, WM_CHAR, '/'},
        Chord{"ShiftGrave", {VK_SHIFT}, false, VK_OEM_3, WM_CHAR, '~'},
        Chord{"OpenBracket", {}, false, VK_OEM_4, WM_CHAR, '['},
        Chord{"ShiftBackslash", {VK_SHIFT}, false, VK_OEM_5, WM_CHAR, '|'},
        Chord{"CloseBracket", {}, false, VK_OEM_6, WM_CHAR, ']'},
        Chord{"ShiftQuote", {VK_SHIFT}, false, VK_OEM_7, WM_CHAR, '"'},
        Chord{"FunctionKey", {}, false, VK_F1, 0, 0}, Chord{"Arrow", {}, false, VK_LEFT, 0, 0},
        Chord{"AltLetter", {VK_MENU}, false, 'X', WM_SYSCHAR, 'x'},
        Chord{"AltShiftLetter", {VK_MENU, VK_SHIFT}, false, 'X', WM_SYSCHAR, 'X'},
        Chord{"ControlAltLetter", {VK_CONTROL, VK_MENU}, false, 'A', WM_SYSCHAR, 'a'},
        Chord{"ControlAltReturn", {VK_CONTROL, VK_MENU}, false, VK_RETURN, WM_SYSCHAR, '\r'}),
    orva::test::TestNameOf<Chord>);

// One MapVirtualKeyA query: code is a virtual key or a scan code depending on type, and expected
// is the answer, 0 where there is none.
struct Mapping
{
    UINT code;
    UINT type;
    UINT expected;
};

TEST(KeyboardLayout, MapVirtualKeyGivesScanCodesKeysAndUnshiftedCharacters)
{
    // Scan codes round-trip, so 'A' maps to 0x1E and 0x1E maps back to 'A'. Zeros mark no answer:
    // VK_NUMPAD5 has no scan code here, 0x7F has no key, VK_F5 has no character, and 99 is not a
    // mapping type. MAPVK_VK_TO_CHAR gives the unshifted character, uppercase for letters.
    const Mapping table[] = {
        {'A', MAPVK_VK_TO_VSC, 0x1E},        {'Q', MAPVK_VK_TO_VSC, 0x10},
        {'M', MAPVK_VK_TO_VSC, 0x32},        {'1', MAPVK_VK_TO_VSC, 0x02},
        {'0', MAPVK_VK_TO_VSC, 0x0B},        {VK_F1, MAPVK_VK_TO_VSC, 0x3B},
        {VK_F10, MAPVK_VK_TO_VSC, 0x44},     {VK_F12, MAPVK_VK_TO_VSC, 0x58},
        {VK_RSHIFT, MAPVK_VK_TO_VSC, 0x36},  {VK_LEFT, MAPVK_VK_TO_VSC, 0x4B},
        {VK_NUMPAD5, MAPVK_VK_TO_VSC, 0},    {0x1E, MAPVK_VSC_TO_VK, 'A'},
        {0x1C, MAPVK_VSC_TO_VK, VK_RETURN},  {0x2A, MAPVK_VSC_TO_VK, VK_SHIFT},
        {0x7F, MAPVK_VSC_TO_VK, 0},          {'A', MAPVK_VK_TO_CHAR, 'A'},
        {'5', MAPVK_VK_TO_CHAR, '5'},        {VK_OEM_1, MAPVK_VK_TO_CHAR, ';'},
        {VK_RETURN, MAPVK_VK_TO_CHAR, '\r'}, {VK_NUMPAD7, MAPVK_VK_TO_CHAR, '7'},
        {VK_F5, MAPVK_VK_TO_CHAR, 0},        {'A', 99, 0},
    };
    for (const Mapping& m : table)
        EXPECT_EQ(MapVirtualKeyA(m.code, m.type), m.expected)
            << "code " << m.code << ", type " << m.type;
}

// One ToUnicode call and the exact characters it must write.
struct Translation
{
    const char* name;
    UINT key;
    std::vector<UINT> down; // the keys the key state holds down
    bool capsLock;
    std::u16string characters; // none: ToUnicode translates nothing
};

// By the key state handed to it, not the keyboard's; the keys here are never
// typed with a desktop character in this program.
TEST(KeyboardLayout, ToUnicodeTranslatesAKeyUnderTheKeyStateGiven)
{
    // Holding VK_LSHIFT alone still yields 'q'. Ctrl+Q yields 0x11, the same letter-index rule
    // that WM_CHAR follows.
    const Translation table[] = {
        {"a letter", 'Q', {}, false, u"q"},
        {"with Shift", 'Q', {VK_SHIFT}, false, u"Q"},
        {"with Caps Lock", 'Q', {}, true, u"Q"},
        {"with Ctrl, a control character", 'Q', {VK_CONTROL}, false, u"\x11"},
        {"only the generic Shift counts", 'Q', {VK_LSHIFT}, false, u"q"},
        {"a shifted digit", '4', {VK_SHIFT}, false, u"$"},
        {"Return", VK_RETURN, {}, false, u"\r"},
        {"a function key makes none", VK_F3, {}, false, u""},
        {"nor a key past the table", 0x1234, {}, false, u""},
    };
    for (const Translation& t : table)
    {
        // Bit 0x80 marks a key as down and bit 0x01 marks the Caps Lock toggle; every other key is
        // up and untoggled.
        BYTE state[256] = {};
        for (UINT vk : t.down)
            state[vk] = 0x80;
        if (t.capsLock)
            state[VK_CAPITAL] = 0x01;
        // Seeded with 0x7777 so that any write past the returned characters, a terminator
        // included, shows up.
        WCHAR buffer[4] = {0x7777, 0x7777, 0x7777, 0x7777};
        const int n = ToUnicode(t.key, 0, state, buffer, 4, 0);
        // A negative count is clamped to zero and compared as an empty string.
        EXPECT_EQ(std::u16string(buffer, static_cast<std::size_t>(std::max(n, 0))), t.characters)
            << t.name;
        // For an empty expectation this checks buffer[0], so a call that translates nothing must
        // leave the buffer untouched.
        EXPECT_EQ(buffer[t.characters.size()], 0x7777) << t.name << ": wrote past the characters";
    }
    const BYTE none[256] = {};
    WCHAR buffer[4];
    // Any one missing argument on its own makes the call return 0.
    EXPECT_EQ(ToUnicode('Q', 0, nullptr, buffer, 4, 0), 0) << "no key state";
    EXPECT_EQ(ToUnicode('Q', 0, none, nullptr, 4, 0), 0) << "no buffer";
    EXPECT_EQ(ToUnicode('Q', 0, none, buffer, 0, 0), 0) << "no room";
}

// The desktop reports the character its own layout puts on a key with the
// press: a Hebrew one under a Hebrew layout, whose virtual key stays the US
// place's. ANSI windows get it in the code page, where it may be none.
TEST_F(Keyboard, AKeyMakesTheCharacterTheDesktopsLayoutGaveIt)
{
    std::vector<std::u16string> translated;
    log.Handle(focus,
               [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT>
               {
                   // The translation runs inside the focus's own WM_KEYDOWN for K, while the
                   // desktop character of that press is current.
                   if (message == WM_KEYDOWN && wParam == 'K')
                   {
                       const BYTE plain[256] = {};
                       WCHAR buffer[4] = {};
                       const int n =
                           ToUnicode(static_cast<UINT>(wParam),
                                     (static_cast<UINT>(lParam) >> 16) & 0xFF, plain, buffer, 4, 4);
                       translated.emplace_back(buffer, static_cast<std::size_t>(std::max(n, 0)));
                   }
                   return std::nullopt;
               });
    // One K press: held keys down, K down, the desktop's text if there is any, K up, held keys up,
    // then the queued messages run.
    auto press = [&](std::vector<std::uint16_t> held, const char* text)
    {
        for (std::uint16_t vk : held)
            host.KeyDown(vk);
        host.KeyDown('K');
        // A null text means the host reports no character for this press.
        if (text != nullptr)
            host.Text(text);
        host.KeyUp('K');
        for (std::uint16_t vk : held)
            host.KeyUp(vk);
        RunUntilIdle();
    };
    press({}, "ל");
    press({}, "é");
    press({}, "𝄞");
    press({VK_SHIFT}, "K"); // what the desktop gives with Shift stands for Shift alone
    press({VK_CONTROL}, "k");
    press({}, nullptr);
    std::vector<WPARAM> characters;
    for (const LoggedMessage& m : log.Of(WM_CHAR))
        characters.push_back(m.wParam);
    // An ANSI window gets '?' for characters its code page lacks (ל and 𝄞) and 0xE9 for é. Shift's
    // 'K' comes through as given. With Control the letter becomes 0x0B, the control code of K, the
    // 11th letter. With no text, the layout's own 'k' is used.
    EXPECT_THAT(characters, ElementsAre('?', 0xE9, '?', 'K', 0x0B, 'k'));
    // With an all-up key state, ToUnicode returns the desktop's character unchanged where the
    // press had one, including 𝄞 as its two UTF-16 units, and 'k' where the text stood for Shift
    // or Control or was absent.
    EXPECT_THAT(translated, ElementsAre(u"ל", u"é", u"𝄞", u"k", u"k", u"k"));
}

TEST_F(Keyboard, GetKeyStateFollowsTheMessagesAndGetAsyncKeyStateTheHost)
{
    std::vector<SHORT> synchronous;
    std::vector<SHORT> asynchronous;
    log.Handle(focus,
               [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT>
               {
                   if (message == WM_KEYDOWN && wParam == 'A')
                   {
                       // Both values are read while the message for A is handled, after the host
                       // has already released Shift.
                       synchronous.push_back(GetKeyState(VK_SHIFT));
                       asynchronous.push_back(GetAsyncKeyState(VK_SHIFT));
                   }
                   return std::nullopt;
               });
    host.KeyDown(VK_SHIFT);
    host.Key('A');
    host.KeyUp(VK_SHIFT);
    RunUntilIdle();
    // The host had delivered the release already; the messages had not come to it.
    ASSERT_EQ(synchronous.size(), 1u);
    // GetKeyState reports Shift as down because it follows the state recorded with the messages
    // handled so far.
    EXPECT_LT(synchronous[0], 0);
    EXPECT_THAT(asynchronous, ElementsAre(0));
    // Once the Shift release message has been handled as well, the high bit is clear.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(Keyboard, TheGenericModifierIsDownWithEitherSide)
{
    // Only the right-hand key goes down.
    host.KeyDown(VK_RCONTROL);
    RunUntilIdle();
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetKeyState(VK_RCONTROL), 0);
    EXPECT_EQ(GetKeyState(VK_LCONTROL) & 0x8000, 0);
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    // The key message itself names the generic VK_CONTROL, not VK_RCONTROL.
    EXPECT_EQ(log.Of(WM_KEYDOWN).at(0).wParam, static_cast<WPARAM>(VK_CONTROL));
    host.KeyUp(VK_RCONTROL);
    RunUntilIdle();
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
}

TEST_F(Keyboard, EachPressTogglesTheLowBit)
{
    // The test works from whatever toggle Caps Lock starts with.
    const SHORT before = GetKeyState(VK_CAPITAL);
    host.Key(VK_CAPITAL);
    RunUntilIdle();
    EXPECT_EQ(GetKeyState(VK_CAPITAL), static_cast<SHORT>(before ^ 1));
    host.KeyDown(VK_CAPITAL);
    RunUntilIdle();
    // A press toggles on the way down, so the second press sets bit 0 back to before's value, and
    // a held key reads 0xFF80 in its upper bits, which is negative as a SHORT. With before = 0,
    // this is 0xFF80.
    EXPECT_EQ(GetKeyState(VK_CAPITAL), static_cast<SHORT>(0xFF80 | (before & 1)));
    // The async state reports the down bit alone, with no toggle bit.
    EXPECT_EQ(GetAsyncKeyState(VK_CAPITAL), static_cast<SHORT>(0x8000));
    host.KeyUp(VK_CAPITAL);
    RunUntilIdle();
    // The release clears only the down bits and leaves the toggle as the second press set it.
    EXPECT_EQ(GetKeyState(VK_CAPITAL), before);
}

TEST_F(Keyboard, MouseButtonsCountAsKeys)
{
    // A mouse button press lands in the same key state as the keys, under VK_RBUTTON.
    host.Press({50, 50}, orva::host::MouseButton::Right);
    RunUntilIdle();
    EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
    EXPECT_LT(GetAsyncKeyState(VK_RBUTTON), 0);
    EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
    host.Release({50, 50}, orva::host::MouseButton::Right);
    RunUntilIdle();
    EXPECT_EQ(GetKeyState(VK_RBUTTON) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0);
}

TEST_F(Keyboard, TheWheelTurnsForTheFocusWithTheKeysHeld)
{
    host.KeyDown(VK_CONTROL);
    // Control is held around the wheel event, so the wheel message's key flags name MK_CONTROL.
    host.Wheel({150, 50}, -120);
    host.KeyUp(VK_CONTROL);
    RunUntilIdle();
    const auto wheels = log.Of(WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 2u) << "the focus, then its parent by DefWindowProc";
    // Although 150,50 lies outside the focus child, the wheel goes to the focus and not to the
    // window under the pointer.
    EXPECT_EQ(wheels[0].hwnd, focus);
    EXPECT_EQ(wheels[1].hwnd, top);
    // The delta is the signed high word of wParam, so a turn of -120 reads back as -120.
    EXPECT_EQ(static_cast<short>(HIWORD(wheels[0].wParam)), -120);
    EXPECT_EQ(LOWORD(wheels[0].wParam), static_cast<WORD>(MK_CONTROL));
    EXPECT_EQ(GET_X_LPARAM(wheels[0].lParam), 150); // screen coordinates
    EXPECT_EQ(GET_Y_LPARAM(wheels[0].lParam), 50);
    // With the focus cleared, there is no focused window for the wheel to go to.
    SetFocus(nullptr);
    log.Clear();
    host.Wheel({150, 50}, 120);
    RunUntilIdle();
    ASSERT_EQ(log.Of(WM_MOUSEWHEEL).size(), 1u);
    EXPECT_EQ(log.Of(WM_MOUSEWHEEL)[0].hwnd, top) << "without focus, the active window";
}

} // namespace
