// The standard Hebrew layout by the keys' places, and a word as Unicode text
// and back: what a copied word becomes and what a pasted text types.
#include "hebrew_keyboard.h"
#include "hebrew_text.h"

#include "key_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The key index of the thousand-Aleph, the key after the five final forms.
const int THOUSAND = 29;

// The letters in key order (key index i + 1 is letter i), then the five
// final forms, as Unicode writes them.
const std::u16string kLetters = u"אבגדהוזחטיכלמנסעפצקרשת";
const std::u16string kFinals = u"ךםןףץ";

// Maps a Hebrew letter to its key. A base letter at position i gives i + 1 (Aleph 1, Tav 22), and
// a final form at position j gives j + 24 (final Kaph 24, final Tzaddi 28). The tests call it only
// with letters from the two strings.
int LetterKey(char16_t letter)
{
    const auto at = kLetters.find(letter);
    if (at != std::u16string::npos)
        return static_cast<int>(at) + 1;
    return static_cast<int>(kFinals.find(letter)) + 24;
}

// Fills max + 1 slots with -7 but tells TextToKeys it has only max, so an extra slot still holding
// -7 shows the call kept to its limit. The vector is then cut to the count returned. The UTF-16
// units are passed unchanged as WCHAR.
std::vector<int> Keys(const std::u16string& text, int max = MAX_LETTERS)
{
    std::vector<int> keys(static_cast<std::size_t>(max) + 1, -7);
    const int n = TextToKeys(reinterpret_cast<const WCHAR*>(text.data()),
                             static_cast<int>(text.size()), keys.data(), max);
    EXPECT_EQ(keys[static_cast<std::size_t>(max)], -7) << "wrote past the end";
    keys.resize(static_cast<std::size_t>(n));
    return keys;
}

// Builds the expected keys of a text made of Hebrew letters and plain spaces, each space becoming
// KEY_SPACE and anything else going through LetterKey.
std::vector<int> LettersOf(const std::u16string& letters)
{
    std::vector<int> keys;
    for (char16_t c : letters)
        keys.push_back(c == u' ' ? KEY_SPACE : LetterKey(c));
    return keys;
}

// Each letter key of a US keyboard by its names: its set 1 scan code, its
// virtual key, and the letters the Hebrew and the Russian layout put there.
struct Place
{
    const char* key;
    unsigned scanCode;
    unsigned virtualKey;
    char16_t letter;
    char16_t russian;
};

// Has 27 rows in alphabet order, the 22 letters and then the 5 finals, so each row's letter maps
// through LetterKey to the key its scan code must give. The comma, semicolon and period keys carry
// Tav, final Peh and final Tzaddi.
const Place kPlaces[] = {
    {"T", 0x14, 'T', u'א', u'е'},           {"C", 0x2E, 'C', u'ב', u'с'},
    {"D", 0x20, 'D', u'ג', u'в'},           {"S", 0x1F, 'S', u'ד', u'ы'},
    {"V", 0x2F, 'V', u'ה', u'м'},           {"U", 0x16, 'U', u'ו', u'г'},
    {"Z", 0x2C, 'Z', u'ז', u'я'},           {"J", 0x24, 'J', u'ח', u'о'},
    {"Y", 0x15, 'Y', u'ט', u'н'},           {"H", 0x23, 'H', u'י', u'р'},
    {"F", 0x21, 'F', u'כ', u'а'},           {"K", 0x25, 'K', u'ל', u'л'},
    {"N", 0x31, 'N', u'מ', u'т'},           {"B", 0x30, 'B', u'נ', u'и'},
    {"X", 0x2D, 'X', u'ס', u'ч'},           {"G", 0x22, 'G', u'ע', u'п'},
    {"P", 0x19, 'P', u'פ', u'з'},           {"M", 0x32, 'M', u'צ', u'ь'},
    {"E", 0x12, 'E', u'ק', u'у'},           {"R", 0x13, 'R', u'ר', u'к'},
    {"A", 0x1E, 'A', u'ש', u'ф'},           {",", 0x33, VK_OEM_COMMA, u'ת', u'б'},
    {"L", 0x26, 'L', u'ך', u'д'},           {"O", 0x18, 'O', u'ם', u'щ'},
    {"I", 0x17, 'I', u'ן', u'ш'},           {";", 0x27, VK_OEM_1, u'ף', u'ж'},
    {".", 0x34, VK_OEM_PERIOD, u'ץ', u'ю'},
};

TEST(HebrewKeyboard, EveryLetterKeyEntersTheLetterAtItsPlace)
{
    // Marks each key index found, so two places that name the same key fail.
    std::vector<bool> seen(KEY_COUNT, false);
    for (const Place& p : kPlaces)
    {
        const int key = KeyOfScanCode(p.scanCode, FALSE);
        EXPECT_EQ(key, LetterKey(p.letter)) << p.key;
        ASSERT_TRUE(IsKeyIndex(key)) << p.key;
        EXPECT_FALSE(seen[static_cast<std::size_t>(key)]) << p.key << " repeats a letter";
        seen[static_cast<std::size_t>(key)] = true;
    }
    // Shift matters on the T place, where it turns Aleph into the thousand-Aleph.
    EXPECT_EQ(KeyOfScanCode(0x14, TRUE), THOUSAND) << "Shift+T";
    EXPECT_EQ(KeyOfScanCode(0x2E, TRUE), LetterKey(u'ב')) << "Shift leaves the others";
    EXPECT_EQ(KeyOfScanCode(0x39, FALSE), KEY_SPACE);
    EXPECT_EQ(KeyOfScanCode(0x0E, FALSE), KEY_DELETE) << "Backspace";
    // Escape, Tab, Enter, Q, W, the left bracket, the apostrophe, the slash, F1 and code 0 carry
    // no letter here and give -1.
    for (unsigned other : {0x01u, 0x0Fu, 0x1Cu, 0x10u, 0x11u, 0x1Au, 0x28u, 0x35u, 0x3Bu, 0x00u})
        EXPECT_EQ(KeyOfScanCode(other, FALSE), -1) << std::hex << other;
}

// Wine gives the keys of a layout it does not know codes beyond the standard
// keyboard's; 0 is no key's.
TEST(HebrewKeyboard, TheStandardKeyboardsScanCodesNameTheirPlaces)
{
    // The standard range runs from 0x01 to 0x58 inclusive; 0x00 and every code tried from 0x59 up
    // fall outside it.
    for (unsigned code : {0x01u, 0x1Eu, 0x39u, 0x56u, 0x58u})
        EXPECT_TRUE(IsStandardScanCode(code)) << std::hex << code;
    for (unsigned code : {0x00u, 0x59u, 0x60u, 0x68u, 0x7Au, 0x80u, 0xFFu})
        EXPECT_FALSE(IsStandardScanCode(code)) << std::hex << code;
}

// A key without a standard scan code, by the letter the layout puts on it or,
// without one, by its virtual key: each way finds the same key as the scan
// code.
TEST(HebrewKeyboard, AKeyWithoutItsScanCodeIsFoundByItsLetterOrItsVirtualKey)
{
    const unsigned kWinesOwn = 0xE6; // a virtual key Wine chose for a key it could not place
    // Four ways of reaching each place must agree with its scan code: the Hebrew letter, the
    // Russian letter at the same place, the virtual key with no character (0), and the virtual key
    // with its lowercase Latin character. The lowercase character is made by setting bit 0x20, so
    // 'T' gives 't' while ',', ';' and '.' stay as they are.
    for (const Place& p : kPlaces)
    {
        const int key = KeyOfScanCode(p.scanCode, FALSE);
        EXPECT_EQ(KeyOfUnplacedKey(kWinesOwn, p.letter, FALSE), key) << p.key << ", Hebrew";
        EXPECT_EQ(KeyOfUnplacedKey(kWinesOwn, p.russian, FALSE), key) << p.key << ", Russian";
        EXPECT_EQ(KeyOfUnplacedKey(p.virtualKey, 0, FALSE), key) << p.key << ", virtual key";
        EXPECT_EQ(KeyOfUnplacedKey(p.virtualKey, static_cast<WCHAR>(p.key[0] | 0x20), FALSE), key)
            << p.key << ", virtual key and its Latin character";
    }
}

// One key press that has no usable scan code: its virtual key, the character the layout gives it
// (0 for none), whether Shift is down, and the key index expected, -1 for none.
struct UnplacedCase
{
    const char* name;
    unsigned virtualKey;
    char16_t character;
    BOOL shift;
    int key;
};

TEST(HebrewKeyboard, WhatALayoutGivesAKeyDecidesBeforeItsVirtualKey)
{
    // The character the layout gives decides first. Shin on the Q virtual key enters Shin, while a
    // Russian letter with no Hebrew letter at its place, or a Hebrew point, enters nothing even
    // where the virtual key alone would find a letter. Where the character is Latin, as with 'T'
    // and Shift, the place of the virtual key decides; 'Q', the slash and the digit have no letter
    // and give -1.
    const UnplacedCase cases[] = {
        {"Shift+T by the letter is the thousand-Aleph", 0xE6, u'א', TRUE, THOUSAND},
        {"Shift+T by the Russian letter", 0xE6, u'е', TRUE, THOUSAND},
        {"Shift+T by the virtual key", 'T', u'T', TRUE, THOUSAND},
        {"Shift leaves the other letters", 'A', u'ש', TRUE, LetterKey(u'ש')},
        {"the Hebrew letter, not the virtual key's place", 'Q', u'ש', FALSE, LetterKey(u'ש')},
        {"a Russian letter at no letter's place enters none, whatever the virtual key", VK_OEM_1,
         u'й', FALSE, -1},
        {"... nor the Russian hard sign", VK_OEM_COMMA, u'ъ', FALSE, -1},
        {"a Hebrew point enters none", 'A', u'\u05B0', FALSE, -1},
        {"the space bar", VK_SPACE, u' ', FALSE, KEY_SPACE},
        {"Backspace", VK_BACK, u'\b', FALSE, KEY_DELETE},
        {"Q, a key of no letter", 'Q', u'q', FALSE, -1},
        {"a virtual key Wine chose, and no character", 0xE6, 0, FALSE, -1},
        {"the slash key", VK_OEM_2, u'/', FALSE, -1},
        {"a digit", '1', u'1', FALSE, -1},
    };
    for (const UnplacedCase& c : cases)
        EXPECT_EQ(KeyOfUnplacedKey(c.virtualKey, c.character, c.shift), c.key) << c.name;
}

// A text as pasted and the keys it must type.
struct PasteCase
{
    const char* name;
    std::u16string text;
    std::vector<int> keys;
};

TEST(HebrewText, APastedTextTypesItsLetters)
{
    // The expected keys of the verse opening, shared by the rows that dress it in points,
    // cantillation and odd white space.
    const std::vector<int> bereshit = LettersOf(u"בראשית ברא אלהים");
    // Points and cantillation are dropped. Tabs, newlines, no-break and em spaces and the maqaf
    // merge with neighbouring spaces into one KEY_SPACE. Latin letters, digits and punctuation are
    // dropped without splitting a run, so "Gen 1:1 " leaves a single space. Aleph followed by a
    // geresh or an apostrophe, even with a point between, becomes the thousand-Aleph, while a
    // geresh after any other letter is dropped. Presentation forms become their base letters and
    // the Aleph Lamed ligature becomes two keys.
    const PasteCase cases[] = {
        {"plain letters", u"שלום", LettersOf(u"שלום")},
        {"final forms to their keys", u"ךםןףץ", LettersOf(u"ךםןףץ")},
        {"points and cantillation are passed over", u"בְּרֵאשִׁ֖ית בָּרָ֣א אֱלֹהִ֑ים", bereshit},
        {"a run of white space is one space", u"בראשית \t\n  ברא\u00A0\u2003אלהים", bereshit},
        {"the maqaf is a space", u"כל־העם", LettersOf(u"כל העם")},
        {"a maqaf beside spaces stays one space", u"כל ־ העם", LettersOf(u"כל העם")},
        {"Latin letters, digits and punctuation are passed over", u"Gen 1:1 בראשית!",
         LettersOf(u" בראשית")},
        {"Aleph and a geresh", u"א׳", {THOUSAND}},
        {"Aleph and an apostrophe", u"א'ב", {THOUSAND, LetterKey(u'ב')}},
        {"a geresh after another letter", u"ב׳", LettersOf(u"ב")},
        {"a point between Aleph and its geresh", u"אָ׳", {THOUSAND}},
        {"presentation forms to their letters", u"\uFB2A\uFB31\uFB4B\uFB21\uFB3A",
         LettersOf(u"שבואך")},
        {"the Aleph Lamed ligature", u"\uFB4F", LettersOf(u"אל")},
        {"forms that are no letters", u"\uFB1E\uFB29\uFB37", {}},
        {"surrogates and controls", u"\xD834\xDD1E\u0007", {}},
        {"nothing", u"", {}},
    };
    for (const PasteCase& c : cases)
        EXPECT_EQ(Keys(c.text), c.keys) << c.name;
}

TEST(HebrewText, OnlyAsManyLettersAsFit)
{
    const std::u16string forty(40, u'ל');
    // By default only MAX_LETTERS keys come back, and a max of 3 or 0 is obeyed the same way.
    EXPECT_EQ(Keys(forty), std::vector<int>(MAX_LETTERS, LetterKey(u'ל')));
    EXPECT_EQ(Keys(forty, 3).size(), 3u);
    EXPECT_TRUE(Keys(forty, 0).empty());
    // The last letter that fits is an Aleph; its geresh still counts.
    std::u16string fullThenThousand(MAX_LETTERS - 1, u'ב');
    // After MAX_LETTERS - 1 Beths the Aleph takes the last slot, and the Gimel has no room.
    fullThenThousand += u"א׳ג";
    const std::vector<int> keys = Keys(fullThenThousand);
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(MAX_LETTERS));
    // The geresh that follows the last slot still turns that key into the thousand-Aleph.
    EXPECT_EQ(keys.back(), THOUSAND);
}

// Spaces typed one after another paste back as one: a run of white space
// in a text is one space, whatever copied it.
TEST(HebrewText, ACopiedWordPastesBackAsTheSameWord)
{
    // None of these words holds a doubled space, so typing their text back must give the same
    // slots. Leading and trailing spaces and a thousand-Aleph before a space are all covered.
    const std::vector<std::vector<int>> words = {
        {},
        LettersOf(u"שלום עולם"),
        {THOUSAND, LetterKey(u'ב'), KEY_SPACE, THOUSAND},
        LettersOf(u" ךםןףץ אבגדהוזחטיכלמנסעפצקרשת "),
    };
    for (const std::vector<int>& letters : words)
    {
        CWord word;
        for (int key : letters)
            word.AddLetter(key);
        // One unit beyond the longest text leaves room for the terminator.
        WCHAR text[MAX_WORD_TEXT + 1];
        // Returns the number of units written before the terminator, which must sit at text[n].
        const int n = WordToText(word, text);
        EXPECT_EQ(text[n], 0);
        EXPECT_EQ(Keys(std::u16string(reinterpret_cast<const char16_t*>(text),
                                      static_cast<std::size_t>(n))),
                  std::vector<int>(word.m_letters, word.m_letters + word.m_count));
    }
    // Thousand-Aleph, space, final Kaph: the thousand-Aleph is written as Aleph and geresh, so the
    // text is Aleph, geresh, space, final Kaph.
    CWord thousand;
    thousand.AddLetter(THOUSAND);
    thousand.AddLetter(KEY_SPACE);
    thousand.AddLetter(LetterKey(u'ך'));
    WCHAR text[MAX_WORD_TEXT + 1];
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text),
                             static_cast<std::size_t>(WordToText(thousand, text))),
              u"א׳ ך");
}

// Each thousand-Aleph takes two units, so MAX_LETTERS of them make the longest text a word can
// have, and it must fill exactly MAX_WORD_TEXT units.
TEST(HebrewText, AWordOfThirtyTwoThousandAlephsFitsItsText)
{
    CWord word;
    for (int i = 0; i < MAX_LETTERS; i++)
        word.AddLetter(THOUSAND);
    WCHAR text[MAX_WORD_TEXT + 2];
    // A marker one past the terminator's slot, which must survive the call.
    text[MAX_WORD_TEXT + 1] = 0x1234;
    EXPECT_EQ(WordToText(word, text), MAX_WORD_TEXT);
    EXPECT_EQ(text[MAX_WORD_TEXT + 1], 0x1234) << "wrote past the end";
}

} // namespace
