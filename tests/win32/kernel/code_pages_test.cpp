// The code pages the stand-in converts text through: UTF-8 for the desktop,
// 437 for OEM text. Broken input of either encoding never fails: it turns
// into U+FFFD or '?' and the rest comes through.
#include "kernel/oem_text.h"
#include "kernel/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using orva::kernel::FromOem;
using orva::kernel::FromUtf8;
using orva::kernel::ToOem;
using orva::kernel::ToUtf8;

TEST(Utf8Text, ValidTextRoundTrips)
{
    // The cases cover empty text, ASCII, two-byte and three-byte UTF-8 forms, and U+1F600, which
    // needs a surrogate pair in UTF-16.
    for (const std::u16string& text :
         {std::u16string(u""), std::u16string(u"abc"), std::u16string(u"\u00E9t\u00E9"),
          std::u16string(u"\u05E9\u05DC\u05D5\u05DD"), std::u16string(u"\u20AC 5"),
          std::u16string(u"\U0001F600!")})
    {
        EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    }
    EXPECT_EQ(ToUtf8(u"\u05E9\u05DC\u05D5\u05DD"), "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
    // The surrogate pair for U+1F600 must come out as one four-byte sequence, F0 9F 98 80, not as
    // two encoded surrogates.
    EXPECT_EQ(ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(Utf8Text, BrokenSequencesBecomeReplacementCharacters)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // Overlong forms, encoded surrogates and values past U+10FFFF give one U+FFFD per byte, so F4
    // 90 80 80 gives four. A valid prefix cut short gives a single U+FFFD, so E2 82 followed by z
    // gives U+FFFD then z.
    for (const Case& c : {
             Case{"stray continuation byte", "a\x80z", u"a\uFFFDz"},
             Case{"lead byte that starts nothing", "a\xFFz", u"a\uFFFDz"},
             Case{"overlong two-byte form", "\xC0\xAF", u"\uFFFD\uFFFD"},
             Case{"overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
             Case{"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
             Case{"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
             Case{"truncated in the middle", "\xE2\x82z", u"\uFFFDz"},
             Case{"truncated at the end", "ok\xF0\x9F\x98", u"ok\uFFFD"},
         })
    {
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16) << c.name;
    }
}

TEST(Utf8Text, UnpairedSurrogatesBecomeReplacementCharacters)
{
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case
    {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    };
    for (const Case& c : {
             // A surrogate that is not followed or preceded by its partner becomes EF BF BD, the
             // UTF-8 form of U+FFFD. Text around it is kept.
             Case{"lone high surrogate", {u'a', char16_t(0xD83D), u'b'}, "a" + replacement + "b"},
             Case{"lone low surrogate", {char16_t(0xDE00)}, replacement},
             Case{"high surrogate at the end", {u'a', char16_t(0xD83D)}, "a" + replacement},
             Case{"pair in the wrong order",
                  {char16_t(0xDE00), char16_t(0xD83D)},
                  replacement + replacement},
         })
    {
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8) << c.name;
    }
}

TEST(OemText, CodePage437BothWays)
{
    struct Case
    {
        std::u16string text;
        std::string oem;
    };
    // Each pair must convert both ways: Ç is 0x80, ü and é are 0x81 and 0x82, shading and full
    // block are 0xB0 and 0xDB, α and ß are 0xE0 and 0xE1, and no-break space is 0xFF.
    for (const Case& c : {Case{u"plain", "plain"},
                          Case{u"\u00C7a", "\x80"
                                           "a"},
                          Case{u"\u00FC\u00E9", "\x81\x82"}, Case{u"\u2591\u2588", "\xB0\xDB"},
                          Case{u"\u03B1\u00DF", "\xE0\xE1"}, Case{u"\u00A0", "\xFF"}})
    {
        EXPECT_EQ(ToOem(c.text), c.oem);
        EXPECT_EQ(FromOem(c.oem), c.text);
    }
}

TEST(OemText, CharactersTheCodePageLacksBecomeQuestionMarks)
{
    EXPECT_EQ(ToOem(u"\u05E9\u20AC"), "??") << "Hebrew and the euro are not in 437";
    // A whole surrogate pair gives one '?', and so does a lone high surrogate. The character after
    // either one is kept.
    EXPECT_EQ(ToOem(u"\U0001F600x"), "?x") << "a surrogate pair is one character";
    EXPECT_EQ(ToOem(std::u16string{char16_t(0xD83D), u'x'}), "?x");
}

} // namespace
