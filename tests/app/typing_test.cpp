// Typing, pasting and copying as a person does it: physical keys by their
// places in the standard Hebrew layout whatever characters the active layout
// gives them, also where the key messages name no place, the space bar beside
// a focused button, the shortcuts against the clipboard, and the context menu
// with its grayed items.
#include "calculator_screen.h"
#include "context_menu.h"
#include "test_names.h"

#include "key_table.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace orva::test;

namespace
{

// Index of the key that Shift+T enters; the clipboard test expects it to copy back as Aleph with a
// geresh.
const int kThousand = 29;

// A physical key: its set 1 scan code, the virtual key of its place on a US
// keyboard, and the characters a Latin and a Hebrew layout put on it.
struct PhysicalKey
{
    std::uint16_t scanCode;
    std::uint16_t virtualKey;
    // A null character column means the key gives no text, so Hold injects only the raw key event,
    // as for Backspace.
    const char* latin;
    const char* hebrew;
    int key; // what the calculator enters
};

// The letters in key order, then the final forms.
const PhysicalKey kLetterKeys[] = {
    {0x14, 'T', "t", "א", 1},
    {0x2E, 'C', "c", "ב", 2},
    {0x20, 'D', "d", "ג", 3},
    {0x1F, 'S', "s", "ד", 4},
    {0x2F, 'V', "v", "ה", 5},
    {0x16, 'U', "u", "ו", 6},
    {0x2C, 'Z', "z", "ז", 7},
    {0x24, 'J', "j", "ח", 8},
    {0x15, 'Y', "y", "ט", 9},
    {0x23, 'H', "h", "י", 10},
    {0x21, 'F', "f", "כ", 11},
    {0x25, 'K', "k", "ל", 12},
    {0x31, 'N', "n", "מ", 13},
    {0x30, 'B', "b", "נ", 14},
    {0x2D, 'X', "x", "ס", 15},
    {0x22, 'G', "g", "ע", 16},
    {0x19, 'P', "p", "פ", 17},
    {0x32, 'M', "m", "צ", 18},
    {0x12, 'E', "e", "ק", 19},
    {0x13, 'R', "r", "ר", 20},
    {0x1E, 'A', "a", "ש", 21},
    {0x33, VK_OEM_COMMA, ",", "ת", 22},
    {0x26, 'L', "l", "ך", 24},
    {0x18, 'O', "o", "ם", 25},
    {0x17, 'I', "i", "ן", 26},
    {0x27, VK_OEM_1, ";", "ף", 27},
    {0x34, VK_OEM_PERIOD, ".", "ץ", 28},
};
// The space bar gives a space under either layout and enters kSpaceKey, which ends each word of
// the strip.
const PhysicalKey kSpaceBar{0x39, VK_SPACE, " ", " ", kSpaceKey};
// Backspace has no text in either column, so its deletion must come from the key event alone.
const PhysicalKey kBackspace{0x0E, VK_BACK, nullptr, nullptr, kDeleteKey};

// Sets only the kind, the virtual key, the scan code and a time stamp taken from the host's
// current milliseconds.
orva::host::Event KeyEvent(ProgramRun& p, orva::host::EventKind kind, const PhysicalKey& k)
{
    orva::host::Event e;
    e.kind = kind;
    e.time = p.host.Milliseconds();
    e.virtualKey = k.virtualKey;
    e.scanCode = k.scanCode;
    return e;
}

// Injects the key-down, then the layout's text as a separate event, the way a character follows
// its raw key; the key stays down until Let.
void Hold(ProgramRun& p, const PhysicalKey& k, bool hebrewLayout = false)
{
    p.host.Inject(KeyEvent(p, orva::host::EventKind::KeyDown, k));
    // The flag picks the Hebrew or the Latin column; a null entry sends no text at all.
    if (const char* text = hebrewLayout ? k.hebrew : k.latin)
        p.host.Text(text);
}

void Let(ProgramRun& p, const PhysicalKey& k)
{
    p.host.Inject(KeyEvent(p, orva::host::EventKind::KeyUp, k));
}

// Down, text and up all fall in one step, so the next step's checks see the key already released.
void Press(ProgramRun& p, const PhysicalKey& k, bool hebrewLayout = false)
{
    Hold(p, k, hebrewLayout);
    Let(p, k);
}

// Shortcuts: the modifiers held around a key.
void Chord(ProgramRun& p, std::vector<std::uint16_t> modifiers, std::uint16_t key)
{
    // Modifiers go down in the order given and come up in reverse, so for Ctrl+Shift+C Shift is
    // let go before Ctrl.
    for (std::uint16_t m : modifiers)
        p.host.KeyDown(m);
    p.host.Key(key);
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
        p.host.KeyUp(*m);
}

// Adds the g_keyValues entry of each key index; an empty word sums to 0.
int SumOf(const std::vector<int>& word)
{
    int sum = 0;
    for (int key : word)
        sum += g_keyValues[key];
    return sum;
}

std::string ResultOf(const std::vector<int>& word)
{
    // The result field pads the sum with one space on each side, so an empty word gives " 0 ".
    return ' ' + std::to_string(SumOf(word)) + ' ';
}

void ExpectWord(const ProgramRun& p, const std::vector<int>& word)
{
    // Both the strip drawn in the calculator's client area, checked in color, and the result field
    // must match the word.
    EXPECT_TRUE(StripShows(p.ClientArea(p.Calculator()), word, Strip::Color));
    EXPECT_EQ(p.FieldText(IDC_RESULT), ResultOf(word));
}

class TypedLetters : public ::testing::TestWithParam<bool>
{
};

// Each letter key, then the space bar, then Backspace: the same letters
// whether the layout gives Latin or Hebrew characters, and the hover field
// untouched.
TEST_P(TypedLetters, EnterTheLetterAtTheKeysPlace)
{
    // false types with the Latin column, true with the Hebrew one; the expected word is the same
    // for both.
    const bool hebrewLayout = GetParam();
    // The expected word is every letter in table order, the five final forms included, then a
    // space: 27 letters and one space.
    std::vector<int> word;
    for (const PhysicalKey& k : kLetterKeys)
        word.push_back(k.key);
    word.push_back(kSpaceKey);
    ProgramRun run;
    run.Run({
        [&](ProgramRun& p)
        {
            // All keys go in during one step, so the next step checks the finished word.
            for (const PhysicalKey& k : kLetterKeys)
                Press(p, k, hebrewLayout);
            Press(p, kSpaceBar, hebrewLayout);
        },
        [&](ProgramRun& p)
        {
            ExpectWord(p, word);
            EXPECT_EQ(p.FieldText(IDC_HOVER_TEXT), "") << "typing hovers over no key";
            // The two Backspaces take off the space and then final Tsadi, key 28, so the word
            // loses its last two entries.
            Press(p, kBackspace);
            Press(p, kBackspace);
        },
        [&](ProgramRun& p)
        {
            word.resize(word.size() - 2);
            ExpectWord(p, word);
            p.ClickExit();
        },
    });
}

// Names the two cases Latin and Hebrew instead of the parameter's index.
INSTANTIATE_TEST_SUITE_P(Layouts, TypedLetters, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& layout)
                         { return layout.param ? "Hebrew" : "Latin"; });

TEST(Typing, ShiftTIsTheThousandAlephAndCtrlOrAltMakeNoLetter)
{
    // The T key carries Aleph, key 1.
    const PhysicalKey& t = kLetterKeys[0];
    ProgramRun run;
    run.Run({
        [&](ProgramRun& p)
        {
            // Press still sends a lowercase "t" while Shift is down, so the thousand-Aleph must
            // come from the Shift state and not from the character.
            p.host.KeyDown(VK_LSHIFT);
            Press(p, t);
            p.host.KeyUp(VK_LSHIFT);
            // With Ctrl or Alt down, the same key and text must enter nothing, leaving only the
            // one thousand-Aleph in the word.
            p.host.KeyDown(VK_LCONTROL);
            Press(p, t);
            p.host.KeyUp(VK_LCONTROL);
            p.host.KeyDown(VK_LMENU);
            Press(p, t);
            p.host.KeyUp(VK_LMENU);
        },
        [&](ProgramRun& p)
        {
            ExpectWord(p, {kThousand});
            p.ClickExit();
        },
    });
}

TEST(Typing, TheSpaceBarEntersASpaceBesideTheFocusedClearButton)
{
    ProgramRun run;
    run.Run({
        [&](ProgramRun& p)
        {
            // The test depends on Clear holding the focus from the start; Space on a focused
            // button would otherwise press it instead of entering a space.
            ASSERT_EQ(GetFocus(), p.Control(IDC_CLEAR)) << "the first focus";
            Press(p, kLetterKeys[0]);
            Press(p, kSpaceBar);
            Press(p, kLetterKeys[1]);
        },
        [&](ProgramRun& p)
        {
            ExpectWord(p, {1, kSpaceKey, 2});
            // Tab goes round Exit back to Clear, and Enter presses it.
            p.Type(VK_TAB);
            p.Type(VK_TAB);
            p.Type(VK_RETURN);
        },
        [&](ProgramRun& p)
        {
            // Focus has come back to Clear, and pressing it emptied the word, so the result reads
            // " 0 ".
            EXPECT_EQ(GetFocus(), p.Control(IDC_CLEAR));
            ExpectWord(p, {});
            p.ClickExit();
        },
    });
}

TEST(Typing, AKeyShowsPressedWhileItsPhysicalKeyIsHeld)
{
    const PhysicalKey& k = kLetterKeys[4]; // Heh
    ProgramRun run;
    run.Run({
        [&](ProgramRun& p) { Hold(p, k); },
        [&](ProgramRun& p)
        {
            // The extra argument 1 asks for the held picture of the key's cell; the next step
            // checks the same cell without it once the key is let go.
            EXPECT_TRUE(ShowsCell(KeyImage(p, k.key), k.key, Strip::Color, 1)) << "held";
            // The letter is entered on the key-down, before the key is released.
            ExpectWord(p, {k.key});
            Let(p, k);
        },
        [&](ProgramRun& p)
        {
            EXPECT_TRUE(ShowsCell(KeyImage(p, k.key), k.key, Strip::Color)) << "let go";
            // After the release, no key on the calendar of keys may still look pressed.
            EXPECT_TRUE(KeysShow(p, Strip::Color));
            p.ClickExit();
        },
    });
}

// A key press as Wine gives it under a layout it does not know (the X
// layouts il and ru, Wine 8): a scan code of its own past the standard
// keyboard's, or 0; the virtual key of the Latin letter the layout also has
// on the key, or one of Wine's choosing; and the character the layout puts
// there, which the program asks ToUnicode for.
struct UnplacedPress
{
    const char* name;
    std::uint16_t virtualKey;
    // Zero or a code beyond the standard keyboard's, so the scan code alone cannot place the key.
    std::uint16_t scanCode;
    // Null when the layout gives no character, leaving the virtual key as the only clue.
    const char* text;
    // Shift is held around the press, as for the thousand-Aleph.
    bool shift;
    int key; // what the calculator enters, -1 for nothing
};

std::ostream& operator<<(std::ostream& out, const UnplacedPress& c)
{
    return out << c.name;
}

class UnplacedKeys : public ::testing::TestWithParam<UnplacedPress>
{
};

// The key shows pressed while held, and the word after an Aleph has its letter.
TEST_P(UnplacedKeys, EnterTheLetterAtTheirPlace)
{
    const UnplacedPress& c = GetParam();
    // The same text goes in both columns, so Hold sends c.text whichever layout flag it gets.
    const PhysicalKey k{c.scanCode, c.virtualKey, c.text, c.text, c.key};
    // An entry of -1 adds nothing, so those cases expect the word to stay the single Aleph.
    std::vector<int> word{1};
    if (c.key >= 0)
        word.push_back(c.key);
    ProgramRun run;
    run.Run({
        [&](ProgramRun& p)
        {
            // The Aleph goes first, so a key that enters nothing still leaves a word to compare.
            Press(p, kLetterKeys[0]);
            if (c.shift)
                p.host.KeyDown(VK_LSHIFT);
            // The key is held, not pressed, so the next step can check its pressed look before
            // Let.
            Hold(p, k);
        },
        [&](ProgramRun& p)
        {
            ExpectWord(p, word);
            if (c.key >= 0)
            {
                EXPECT_TRUE(ShowsCell(KeyImage(p, c.key), c.key, Strip::Color, 1)) << "held";
            }
            Let(p, k);
            if (c.shift)
                p.host.KeyUp(VK_LSHIFT);
        },
        [&](ProgramRun& p)
        {
            // Even a key that entered nothing must not be left looking pressed.
            EXPECT_TRUE(KeysShow(p, Strip::Color)) << "none left pressed";
            ExpectWord(p, word);
            p.ClickExit();
        },
    });
}

// Together the cases expect the following: a standard scan code decides even against a virtual key
// and a character, as with ü at 0x1A, which gives nothing. Past the standard codes, a Hebrew
// character names its letter, and a Russian one the letter at its place. With no character, the
// virtual key decides. Each entered key is one of the key numbers in kLetterKeys.
INSTANTIATE_TEST_SUITE_P(
    Wine, UnplacedKeys,
    ::testing::Values(
        UnplacedPress{"a Hebrew letter, the virtual key its Latin letter's", 'A', 0x68, "ש", false,
                      21},
        UnplacedPress{"the Tav key, a virtual key of Wine's choosing", 0xDF, 0x79, "ת", false, 22},
        UnplacedPress{"a final form", 0xE1, 0x7A, "ץ", false, 28},
        UnplacedPress{"scan code 0", 0xDF, 0, "ת", false, 22},
        UnplacedPress{"Shift+T by its virtual key, the layout giving a Latin T", 'T', 0x62, "T",
                      true, kThousand},
        UnplacedPress{"a Russian letter, by its place", 0xE6, 0x6C, "ф", false, 21},
        UnplacedPress{"the Russian letter of the comma key", 0x82, 0x7F, "б", false, 22},
        UnplacedPress{"a Russian letter at no letter's place, whatever the virtual key", VK_OEM_1,
                      0x60, "й", false, -1},
        UnplacedPress{"no character, by the virtual key", 'K', 0x6F, nullptr, false, 12},
        UnplacedPress{"no character, by the comma key's virtual key", VK_OEM_COMMA, 0x61, nullptr,
                      false, 22},
        UnplacedPress{"a standard key of no letter, whatever its virtual key and character",
                      VK_OEM_1, 0x1A, "ü", false, -1}),
    TestNameOf<UnplacedPress>);

TEST(Clipboard, CopiesTheSumAndTheWord)
{
    ProgramRun run;
    run.Run({
        [&](ProgramRun& p) { Chord(p, {VK_LCONTROL}, 'C'); },
        [&](ProgramRun& p)
        {
            // Ctrl+C with nothing in the result field must leave the clipboard empty rather than
            // put an empty string there.
            EXPECT_FALSE(p.host.Clipboard().has_value()) << "nothing on an empty result field";
            Chord(p, {VK_LCONTROL, VK_LSHIFT}, 'C');
        },
        [&](ProgramRun& p)
        {
            EXPECT_FALSE(p.host.Clipboard().has_value()) << "nothing for an empty word";
            // Shin, Lamed, Vav, final Mem and a space, then Shift+T for the thousand-Aleph.
            for (const PhysicalKey* k : {&kLetterKeys[20], &kLetterKeys[11], &kLetterKeys[5],
                                         &kLetterKeys[23], &kSpaceBar})
                Press(p, *k);
            p.host.KeyDown(VK_LSHIFT);
            Press(p, kLetterKeys[0]);
            p.host.KeyUp(VK_LSHIFT);
            Chord(p, {VK_LCONTROL}, 'C');
        },
        [&](ProgramRun& p)
        {
            // Ctrl+C copies the result's number without the padding spaces the field shows.
            EXPECT_EQ(p.host.Clipboard(), std::optional<std::string>("1936"));
            Chord(p, {VK_LCONTROL, VK_LSHIFT}, 'C');
        },
        [&](ProgramRun& p)
        {
            // Ctrl+Shift+C copies the word as Hebrew text, with a space where the space key is and
            // the thousand-Aleph as Aleph with a geresh.
            EXPECT_EQ(p.host.Clipboard(), std::optional<std::string>("שלום א׳"));
            p.ClickExit();
        },
    });
}

struct PasteCase
{
    const char* name;
    std::uint16_t key;
    bool shift; // Shift+Insert rather than Ctrl+V
    std::string text;
    // What the paste adds after the Aleph typed first.
    std::vector<int> word;
};

std::ostream& operator<<(std::ostream& out, const PasteCase& c)
{
    return out << c.name;
}

class Pasting : public ::testing::TestWithParam<PasteCase>
{
};

TEST_P(Pasting, TypesTheClipboardsLettersIntoTheWord)
{
    const PasteCase& c = GetParam();
    ProgramRun run;
    // Set before Run, as another program would set it, so the clipboard is already filled at the
    // first step.
    run.host.SetClipboardFromOutside(c.text);
    run.Run({
        [&](ProgramRun& p)
        {
            Press(p, kLetterKeys[0]); // the paste goes on from what is there
            if (c.shift)
                Chord(p, {VK_LSHIFT}, VK_INSERT);
            else
                Chord(p, {VK_LCONTROL}, 'V');
        },
        [&](ProgramRun& p)
        {
            std::vector<int> word{1};
            word.insert(word.end(), c.word.begin(), c.word.end());
            ExpectWord(p, word);
            // Pasting, like typing, hovers over no key.
            EXPECT_EQ(p.FieldText(IDC_HOVER_TEXT), "");
            p.ClickExit();
        },
    });
}

std::vector<int> Repeated(int key, int times)
{
    return std::vector<int>(static_cast<std::size_t>(times), key);
}

std::string RepeatedText(const std::string& letter, int times)
{
    std::string text;
    for (int i = 0; i < times; i++)
        text += letter;
    return text;
}

// The word holds 32 entries: the Aleph typed first and 31 pasted. So 40 Lameds give 31, and the
// verse stops after its seventh word and the space that follows. The Latin prefix "Gen 1:1 "
// leaves one space, while points and cantillation leave nothing. A text with no Hebrew letter adds
// nothing, though it holds a space. A geresh after Aleph makes the thousand-Aleph.
INSTANTIATE_TEST_SUITE_P(
    Texts, Pasting,
    ::testing::Values(
        PasteCase{"a verse with points, cantillation, a maqaf and Latin letters",
                  'V',
                  false,
                  "Gen 1:1 בְּרֵאשִׁ֖ית בָּרָ֣א אֱלֹהִ֑ים אֵ֥ת הַשָּׁמַ֖יִם וְאֵ֥ת הָאָֽרֶץ׃ כָּל־הָעָם",
                  {kSpaceKey, 2, 20, 1,  21,        10, 22, kSpaceKey, 2, 20, 1,  kSpaceKey, 1,
                   12,        5, 10, 25, kSpaceKey, 1,  22, kSpaceKey, 5, 21, 13, 10,        25,
                   kSpaceKey, 6, 1,  22, kSpaceKey}},
        PasteCase{"a word copied with its thousand-Aleph, by Shift+Insert",
                  VK_INSERT,
                  true,
                  "א׳ב",
                  {kThousand, 2}},
        PasteCase{"more letters than fit", 'V', false, RepeatedText("ל", 40), Repeated(12, 31)},
        PasteCase{"no letters at all", 'V', false, "Hello, world!", {}}),
    TestNameOf<PasteCase>);

// Which of the menu's items are enabled, top to bottom.
std::vector<bool> EnabledItems(const ProgramRun& p, const RECT& menu)
{
    std::vector<bool> enabled;
    // MenuRows reads the rows from the menu's rectangle on screen.
    for (const MenuRow& row : MenuRows(p, menu))
        enabled.push_back(row.enabled);
    return enabled;
}

TEST(ContextMenu, OffersWhatHasSomethingToActOnAndTypesWhatItPastes)
{
    ProgramRun run;
    run.Run({
        [](ProgramRun& p) { RightClickBackground(p); },
        [](ProgramRun& p)
        {
            const std::optional<RECT> menu = OpenMenu(p);
            ASSERT_TRUE(menu.has_value()) << "no menu opened";
            EXPECT_EQ(EnabledItems(p, *menu),
                      (std::vector<bool>{false, false, false, true, true, true, true}))
                << "an empty result, an empty word, an empty clipboard; the ways of counting";
            // Escape closes the menu without choosing an item; the next step checks that it is
            // gone.
            p.Type(VK_ESCAPE);
        },
        [](ProgramRun& p)
        {
            EXPECT_FALSE(OpenMenu(p).has_value());
            Press(p, kLetterKeys[0]);
            // A typed letter and a filled clipboard give each of the first three items something
            // to act on.
            p.host.SetClipboardFromOutside("בג");
            RightClickBackground(p);
        },
        [](ProgramRun& p)
        {
            const std::optional<RECT> menu = OpenMenu(p);
            ASSERT_TRUE(menu.has_value());
            EXPECT_EQ(EnabledItems(p, *menu),
                      (std::vector<bool>{true, true, true, true, true, true, true}));
            p.Type('P'); // Paste word, by its mnemonic
        },
        [](ProgramRun& p)
        {
            // The pasted Bet and Gimel follow the typed Aleph.
            ExpectWord(p, {1, 2, 3});
            p.ClickExit();
        },
    });
}

} // namespace
