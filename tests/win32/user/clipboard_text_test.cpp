// Text on the clipboard as a person moves it between this program and
// others: each of the three text formats reads back in the other two, what
// the program copies reaches the desktop as UTF-8, and what another program
// copied reads in every format.
#include "clipboard_fixture.h"

#include "host/clipboard_prefix.h"

#include <cstring>

using namespace orva::test;

namespace
{

// Adds nothing to ClipboardTest and only gives these tests a suite name of their own.
class ClipboardText : public ClipboardTest
{
};

// "shalom", in Hebrew: four letters no 8-bit code page here has.
const std::u16string kShalom = u"\u05E9\u05DC\u05D5\u05DD";
// The same four letters as UTF-8, as the desktop carries them.
const std::string kShalomUtf8 = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";

TEST_F(ClipboardText, EachTextFormatReadsBackInTheOthers)
{
    struct Case
    {
        const char* name;
        UINT format;
        HGLOBAL (*make)();
        std::string desktop; // UTF-8
        std::u16string unicode;
        std::string ansi; // code page 1252
        std::string oem;  // code page 437
    };
    // Each case copies in one format, then reads the desktop text and all three formats, so each
    // format is checked against the other two; a character a code page lacks reads back as '?'.
    for (const Case& c :
         {
             Case{"Hebrew as CF_UNICODETEXT", CF_UNICODETEXT, [] { return UnicodeBlock(kShalom); },
                  kShalomUtf8, kShalom, "????", "????"},
             Case{"Latin-1 and the euro as CF_TEXT", CF_TEXT,
                  [] { return AnsiBlock("caf\xE9 \x80"); }, "caf\xC3\xA9 \xE2\x82\xAC",
                  u"caf\u00E9 \u20AC", "caf\xE9 \x80", "caf\x82 ?"},
             Case{"box drawing as CF_OEMTEXT", CF_OEMTEXT, [] { return AnsiBlock("\x82\xDB"); },
                  "\xC3\xA9\xE2\x96\x88", u"\u00E9\u2588", "\xE9?", "\x82\xDB"},
             Case{"Hebrew among Latin letters as CF_UNICODETEXT", CF_UNICODETEXT,
                  [] { return UnicodeBlock(u"a\u05D0\u00E9"); }, "a\xD7\x90\xC3\xA9",
                  u"a\u05D0\u00E9", "a?\xE9", "a?\x82"},
         })
    {
        SCOPED_TRACE(c.name);
        // Copy empties the clipboard first, which frees the previous case's block and leaves only
        // this case's.
        Copy(c.format, c.make());
        // host.Clipboard() is the desktop's text, already set by the copy with no paste needed.
        EXPECT_EQ(host.Clipboard(), c.desktop);
        EXPECT_EQ(PasteUnicode(), c.unicode);
        EXPECT_EQ(PasteAnsi(CF_TEXT), c.ansi);
        EXPECT_EQ(PasteAnsi(CF_OEMTEXT), c.oem);
    }
}

TEST_F(ClipboardText, AnotherProgramsTextReadsInEveryFormat)
{
    struct Case
    {
        const char* name;
        std::string desktop;
        std::u16string unicode;
        std::string ansi;
    };
    // The text comes from outside here, so no block is placed and no window owns it.
    for (const Case& c : {
             // Code page 1252 has the accented Latin letters, so only the Hebrew turns into '?' in
             // CF_TEXT.
             Case{"Hebrew", kShalomUtf8, kShalom, "????"},
             Case{"accented Latin", "na\xC3\xAFve", u"na\u00EFve", "na\xEFve"},
             Case{"lines end in CR LF", "one\ntwo\r\nthree", u"one\r\ntwo\r\nthree",
                  "one\r\ntwo\r\nthree"},
             Case{"invalid UTF-8 turns into U+FFFD", "a\xFF\xC0z", u"a\uFFFD\uFFFDz", "a??z"},
             Case{"the text ends at a NUL", std::string("ab\0cd", 5), u"ab", "ab"},
             Case{"an empty text", "", u"", ""},
         })
    {
        SCOPED_TRACE(c.name);
        // Each call replaces the previous case's text from outside.
        host.SetClipboardFromOutside(c.desktop);
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << "without opening it";
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
        EXPECT_EQ(PasteUnicode(), c.unicode);
        EXPECT_EQ(PasteAnsi(CF_TEXT), c.ansi);
        EXPECT_EQ(GetClipboardOwner(), nullptr) << "no window of this program owns it";
    }
}

// A paste uses the start of a text: of another program's, the first 4,096
// UTF-16 units are kept; the program's own text stays whole.
TEST_F(ClipboardText, AnotherProgramsLongTextIsKeptOnlyAsFarAsAPasteUses)
{
    // 3,000 repeats of a two-unit letter make 6,000 UTF-16 units, more than kClipboardUnitsKept,
    // so the paste is cut.
    std::string pointed;
    for (int i = 0; i < 3000; ++i)
        pointed += "\xD7\x91\xD6\xBC"; // Bet with a dagesh: two units
    host.SetClipboardFromOutside(pointed);
    const std::u16string kept = PasteUnicode().value_or(u"");
    EXPECT_EQ(kept.size(), orva::host::kClipboardUnitsKept);
    // Only the start is checked: the kept part begins with the text's first letter and its mark.
    EXPECT_EQ(kept.substr(0, 2), u"\u05D1\u05BC");

    // 5,000 units, more than are kept of another program's text, yet read back whole because this
    // program placed it.
    const std::u16string own(5000, u'\u05D0');
    Copy(CF_UNICODETEXT, UnicodeBlock(own));
    EXPECT_EQ(PasteUnicode(), own);
}

TEST_F(ClipboardText, AnotherProgramsTextBeyondTheLimitIsNone)
{
    // One byte over kClipboardTextLimit: the text is refused entirely rather than cut.
    host.SetClipboardFromOutside(std::string(orva::host::kClipboardTextLimit + 1, 'a'));
    ASSERT_TRUE(OpenClipboard(first));
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

TEST_F(ClipboardText, TheDesktopGetsUtf8WithLinesEndingInLineFeeds)
{
    struct Case
    {
        const char* name;
        UINT format;
        HGLOBAL block;
        std::string desktop;
    };
    for (const Case& c : {
             // Only a CR LF pair becomes LF; the lone CR and lone LF pass through unchanged.
             Case{"CR LF becomes LF", CF_TEXT, AnsiBlock("one\r\ntwo\rthree\n"),
                  "one\ntwo\rthree\n"},
             Case{"the text ends at the first NUL", CF_TEXT, AnsiBlock(std::string("ab\0cd", 5)),
                  "ab"},
             Case{"an unpaired surrogate becomes U+FFFD", CF_UNICODETEXT,
                  UnicodeBlock(std::u16string{u'x', char16_t(0xD800), u'y'}), "x\xEF\xBF\xBDy"},
             Case{"a surrogate pair is one character", CF_UNICODETEXT, UnicodeBlock(u"\U0001F600"),
                  "\xF0\x9F\x98\x80"},
         })
    {
        SCOPED_TRACE(c.name);
        Copy(c.format, c.block);
        EXPECT_EQ(host.Clipboard(), c.desktop);
    }
}

TEST_F(ClipboardText, TextWithoutItsNulIsReadOnlyAsFarAsTheBlockGoes)
{
    // Exactly three bytes and no GMEM_ZEROINIT, so no NUL follows the text inside the block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(block), "abc", 3);
    GlobalUnlock(block);
    Copy(CF_TEXT, block);
    EXPECT_EQ(host.Clipboard(), "abc");
    // Reading stops at the block's end where no NUL comes.
    EXPECT_EQ(PasteUnicode(), u"abc");
}

TEST_F(ClipboardText, TheTextStaysTheSameWhileTheClipboardIsOpen)
{
    host.SetClipboardFromOutside("before");
    ASSERT_TRUE(OpenClipboard(first));
    EXPECT_EQ(AnsiOf(GetClipboardData(CF_TEXT)), "before");
    // Changed from outside while first still holds the clipboard open.
    host.SetClipboardFromOutside("after");
    EXPECT_EQ(UnicodeOf(GetClipboardData(CF_UNICODETEXT)), u"before")
        << "another program cannot change an open clipboard";
    EXPECT_TRUE(CloseClipboard());
    // The next session, after closing, sees the later text.
    EXPECT_EQ(PasteAnsi(CF_TEXT), "after");
}

TEST_F(ClipboardText, AnotherProgramCopyingTakesTheClipboardFromTheOwner)
{
    // Copy opens with the first window, which becomes the owner by emptying the clipboard.
    Copy(CF_UNICODETEXT, UnicodeBlock(u"mine"));
    EXPECT_EQ(GetClipboardOwner(), first);
    EXPECT_EQ(PasteUnicode(), u"mine");

    // The copy from outside takes ownership away from first, so first cannot place data in its
    // next session without emptying.
    host.SetClipboardFromOutside(kShalomUtf8);
    EXPECT_EQ(PasteUnicode(), kShalom);
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    HGLOBAL more = AnsiBlock("more");
    ASSERT_TRUE(OpenClipboard(first));
    EXPECT_EQ(SetClipboardData(CF_TEXT, more), nullptr)
        << "no longer the owner, the window must empty the clipboard first";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GlobalFree(more), nullptr) << "the block is still the program's";
}

} // namespace
