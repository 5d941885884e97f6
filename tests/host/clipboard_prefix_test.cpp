// The start of another program's text that the window system keeps: cut
// between characters at a count of UTF-16 units, whatever pieces the text
// comes in.
#include "host/clipboard_prefix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orva::host;

namespace
{

std::string InPieces(std::string_view text, std::size_t units, std::size_t pieceBytes)
{
    Utf8Prefix prefix(units);
    for (std::size_t at = 0; at < text.size(); at += pieceBytes)
        prefix.Add(text.substr(at, pieceBytes));
    return prefix.Take();
}

TEST(ClipboardPrefix, CutsBetweenCharactersAtTheUnitsKept)
{
    const struct
    {
        const char* name;
        const char* text;
        std::size_t units;
        const char* kept;
    } cases[] = {
        {"shorter than the limit", "שלום", 8, "שלום"},
        {"exactly the limit", "שלום", 4, "שלום"},
        {"two-byte letters", "אבגד", 3, "אבג"},
        {"a point counts as a unit", "בְּרא", 3, "בְּ"},
        {"a surrogate pair counts two", "a\xF0\x9F\x98\x80z", 3, "a\xF0\x9F\x98\x80"},
        {"a pair that does not fit is left out", "aa\xF0\x9F\x98\x80", 3, "aa"},
        {"bytes that are no UTF-8 count one each",
         "\xFF\xFE"
         "abc",
         3,
         "\xFF\xFE"
         "a"},
    };
    for (const auto& c : cases)
        for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64}})
            EXPECT_EQ(InPieces(c.text, c.units, piece), c.kept)
                << c.name << ", pieces of " << piece;
}

// What the X host reads of each piece is BytesWanted: never less than the
// prefix needs, so reading no more gives the same start.
TEST(ClipboardPrefix, ReadingOnlyTheBytesWantedKeepsTheSameStart)
{
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += i % 3 == 0 ? "\xF0\x9F\x98\x80" : "בְּ";
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4000}, text.size()})
    {
        Utf8Prefix wanted;
        for (std::size_t at = 0; at < text.size(); at += piece)
            wanted.Add(std::string_view(text).substr(at, piece).substr(0, wanted.BytesWanted()));
        EXPECT_TRUE(wanted.Text() == ClipboardPrefixOf(text)) << "pieces of " << piece;
    }
}

TEST(ClipboardPrefix, KeepsFourThousandNinetySixUnits)
{
    std::string letters;
    for (int i = 0; i < 5000; ++i)
        letters += "א";
    const std::string kept = ClipboardPrefixOf(letters);
    EXPECT_EQ(kept.size(), kClipboardUnitsKept * 2);
    EXPECT_EQ(ClipboardPrefixOf("short"), "short");
}

} // namespace
