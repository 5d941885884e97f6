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

const int THOUSAND = 29;

// The letters in key order (key index i + 1 is letter i), then the five
// final forms, as Unicode writes them.
const std::u16string kLetters = u"אבגדהוזחטיכלמנסעפצקרשת";
const std::u16string kFinals = u"ךםןףץ";

int LetterKey(char16_t letter)
{
    const auto at = kLetters.find(letter);
    if (at != std::u16string::npos)
        return static_cast<int>(at) + 1;
    return static_cast<int>(kFinals.find(letter)) + 24;
}

std::vector<int> Keys(const std::u16string& text, int max = MAX_LETTERS)
{
    std::vector<int> keys(static_cast<std::size_t>(max) + 1, -7);
    const int n = TextToKeys(reinterpret_cast<const WCHAR*>(text.data()),
                             static_cast<int>(text.size()), keys.data(), max);
    EXPECT_EQ(keys[static_cast<std::size_t>(max)], -7) << "wrote past the end";
    keys.resize(static_cast<std::size_t>(n));
    return keys;
}

std::vector<int> LettersOf(const std::u16string& letters)
{
    std::vector<int> keys;
    for (char16_t c : letters)
        keys.push_back(c == u' ' ? KEY_SPACE : LetterKey(c));
    return keys;
}

TEST(HebrewKeyboard, EveryLetterKeyEntersTheLetterAtItsPlace)
{
    // Letter keys of a US keyboard by set 1 scan code, and the letter the
    // Hebrew layout puts there.
    const struct
    {
        const char* key;
        unsigned scanCode;
        char16_t letter;
    } places[] = {
        {"T", 0x14, u'א'}, {"C", 0x2E, u'ב'}, {"D", 0x20, u'ג'}, {"S", 0x1F, u'ד'},
        {"V", 0x2F, u'ה'}, {"U", 0x16, u'ו'}, {"Z", 0x2C, u'ז'}, {"J", 0x24, u'ח'},
        {"Y", 0x15, u'ט'}, {"H", 0x23, u'י'}, {"F", 0x21, u'כ'}, {"K", 0x25, u'ל'},
        {"N", 0x31, u'מ'}, {"B", 0x30, u'נ'}, {"X", 0x2D, u'ס'}, {"G", 0x22, u'ע'},
        {"P", 0x19, u'פ'}, {"M", 0x32, u'צ'}, {"E", 0x12, u'ק'}, {"R", 0x13, u'ר'},
        {"A", 0x1E, u'ש'}, {",", 0x33, u'ת'}, {"L", 0x26, u'ך'}, {"O", 0x18, u'ם'},
        {"I", 0x17, u'ן'}, {";", 0x27, u'ף'}, {".", 0x34, u'ץ'},
    };
    std::vector<bool> seen(KEY_COUNT, false);
    for (const auto& p : places)
    {
        const int key = KeyOfScanCode(p.scanCode, FALSE);
        EXPECT_EQ(key, LetterKey(p.letter)) << p.key;
        ASSERT_TRUE(IsKeyIndex(key)) << p.key;
        EXPECT_FALSE(seen[static_cast<std::size_t>(key)]) << p.key << " repeats a letter";
        seen[static_cast<std::size_t>(key)] = true;
    }
    EXPECT_EQ(KeyOfScanCode(0x14, TRUE), THOUSAND) << "Shift+T";
    EXPECT_EQ(KeyOfScanCode(0x2E, TRUE), LetterKey(u'ב')) << "Shift leaves the others";
    EXPECT_EQ(KeyOfScanCode(0x39, FALSE), KEY_SPACE);
    EXPECT_EQ(KeyOfScanCode(0x0E, FALSE), KEY_DELETE) << "Backspace";
    for (unsigned other : {0x01u, 0x0Fu, 0x1Cu, 0x10u, 0x11u, 0x1Au, 0x28u, 0x35u, 0x3Bu, 0x00u})
        EXPECT_EQ(KeyOfScanCode(other, FALSE), -1) << std::hex << other;
}

struct PasteCase
{
    const char* name;
    std::u16string text;
    std::vector<int> keys;
};

TEST(HebrewText, APastedTextTypesItsLetters)
{
    const std::vector<int> bereshit = LettersOf(u"בראשית ברא אלהים");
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
    EXPECT_EQ(Keys(forty), std::vector<int>(MAX_LETTERS, LetterKey(u'ל')));
    EXPECT_EQ(Keys(forty, 3).size(), 3u);
    EXPECT_TRUE(Keys(forty, 0).empty());
    // The last letter that fits is an Aleph; its geresh still counts.
    std::u16string fullThenThousand(MAX_LETTERS - 1, u'ב');
    fullThenThousand += u"א׳ג";
    const std::vector<int> keys = Keys(fullThenThousand);
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(MAX_LETTERS));
    EXPECT_EQ(keys.back(), THOUSAND);
}

// Spaces typed one after another paste back as one: a run of white space
// in a text is one space, whatever copied it.
TEST(HebrewText, ACopiedWordPastesBackAsTheSameWord)
{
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
        WCHAR text[MAX_WORD_TEXT + 1];
        const int n = WordToText(word, text);
        EXPECT_EQ(text[n], 0);
        EXPECT_EQ(Keys(std::u16string(reinterpret_cast<const char16_t*>(text),
                                      static_cast<std::size_t>(n))),
                  std::vector<int>(word.m_letters, word.m_letters + word.m_count));
    }
    CWord thousand;
    thousand.AddLetter(THOUSAND);
    thousand.AddLetter(KEY_SPACE);
    thousand.AddLetter(LetterKey(u'ך'));
    WCHAR text[MAX_WORD_TEXT + 1];
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text),
                             static_cast<std::size_t>(WordToText(thousand, text))),
              u"א׳ ך");
}

TEST(HebrewText, AWordOfThirtyTwoThousandAlephsFitsItsText)
{
    CWord word;
    for (int i = 0; i < MAX_LETTERS; i++)
        word.AddLetter(THOUSAND);
    WCHAR text[MAX_WORD_TEXT + 2];
    text[MAX_WORD_TEXT + 1] = 0x1234;
    EXPECT_EQ(WordToText(word, text), MAX_WORD_TEXT);
    EXPECT_EQ(text[MAX_WORD_TEXT + 1], 0x1234) << "wrote past the end";
}

} // namespace
