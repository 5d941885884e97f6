// CString: value semantics, counted length, formatting and the buffer protocol
// that framework routines use to fill a string from a C API.
#include <afx.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace
{

TEST(CString, ConstructionGivesTheTextAndItsLength)
{
    EXPECT_EQ(CString().GetLength(), 0);
    EXPECT_TRUE(CString().IsEmpty());
    // A null LPCTSTR gives an empty string.
    EXPECT_TRUE(CString(static_cast<LPCTSTR>(nullptr)).IsEmpty());
    EXPECT_STREQ(CString(" 6 "), " 6 ");
    EXPECT_EQ(CString(" 6 ").GetLength(), 3);
    // A length argument takes only that many characters; a repeat count of 0 or a length of -1
    // gives an empty string.
    EXPECT_STREQ(CString("abcdef", 3), "abc");
    EXPECT_STREQ(CString('x', 4), "xxxx");
    EXPECT_TRUE(CString('x', 0).IsEmpty());
    EXPECT_TRUE(CString("abc", -1).IsEmpty());
}

TEST(CString, CopiesAreIndependent)
{
    CString original("Aleph");
    CString copy(original);
    CString assigned;
    assigned = original;
    // Neither an append to one copy nor SetAt on the other changes the original.
    copy += "!";
    assigned.SetAt(0, 'a');
    EXPECT_STREQ(original, "Aleph");
    EXPECT_STREQ(copy, "Aleph!");
    EXPECT_STREQ(assigned, "aleph");

    CString moved(std::move(copy));
    EXPECT_STREQ(moved, "Aleph!");
}

TEST(CString, SelfAssignmentAndAppendingItselfKeepTheText)
{
    CString text("Beth");
    const CString& same = text;
    text = same;
    EXPECT_STREQ(text, "Beth");
    // The source pointer lies inside the string's own buffer, so the assignment must read it
    // before replacing that buffer, which gives eth.
    text = static_cast<LPCTSTR>(text) + 1; // a pointer into its own buffer
    EXPECT_STREQ(text, "eth");
    // Appending the string to itself doubles it, giving etheth.
    text += text;
    EXPECT_STREQ(text, "etheth");
}

TEST(CString, EmbeddedNulsCountButComparisonsStopThere)
{
    // The explicit length 5 keeps the NUL and what follows it, but the comparison with ab stops at
    // the NUL and finds them equal.
    const CString text("ab\0cd", 5);
    EXPECT_EQ(text.GetLength(), 5);
    EXPECT_EQ(text.GetAt(3), 'c');
    EXPECT_TRUE(text == "ab");
}

TEST(CString, ComparisonOrdersLikeTheCStringFunctions)
{
    struct Row
    {
        const char* a;
        const char* b;
        int sign;
    };
    // Order follows strcmp: a prefix sorts before the longer string and uppercase before
    // lowercase. Bytes are unsigned, so 0xe0 (224) sorts after a (97).
    const Row rows[] = {
        {"", "", 0},    {"a", "a", 0},   {"a", "b", -1}, {"b", "a", 1},
        {"ab", "a", 1}, {"a", "ab", -1}, {"A", "a", -1}, {"\xe0", "a", 1}, // bytes compare unsigned
    };
    for (const Row& row : rows)
    {
        const CString a(row.a);
        // Folds Compare's result into -1, 0 or 1, since only its sign is checked.
        const int sign = (a.Compare(row.b) > 0) - (a.Compare(row.b) < 0);
        EXPECT_EQ(sign, row.sign) << row.a << " vs " << row.b;
        EXPECT_EQ(a == CString(row.b), row.sign == 0);
        EXPECT_EQ(a != row.b, row.sign != 0);
        EXPECT_EQ(row.b == a, row.sign == 0);
        EXPECT_EQ(a < CString(row.b), row.sign < 0);
        EXPECT_EQ(a > row.b, row.sign > 0);
        EXPECT_EQ(row.b > a, row.sign < 0);
        EXPECT_EQ(a <= row.b, row.sign <= 0);
        EXPECT_EQ(a >= row.b, row.sign >= 0);
    }
    EXPECT_EQ(CString("ORVANUME").CompareNoCase("orvanume"), 0);
    // Case is ignored, so a sorts before B.
    EXPECT_LT(CString("a").CompareNoCase("B"), 0);
}

TEST(CString, FormatUsesPrintfPatterns)
{
    CString text("old content that is long");
    // Format replaces the whole old text, and the length follows the new text: 7.
    text.Format(" %d ", 32000);
    EXPECT_STREQ(text, " 32000 ");
    EXPECT_EQ(text.GetLength(), 7);
    // %05.1f pads 3.1 to five characters with zeros, %-3c left-aligns z in three columns, and %x
    // prints 255 as ff.
    text.Format("%s=%05.1f|%-3c|%x", "pi", 3.14159, 'z', 255u);
    EXPECT_STREQ(text, "pi=003.1|z  |ff");
    text.Format("%s", "");
    EXPECT_TRUE(text.IsEmpty());

    const std::string big(5000, 'q');
    // Long output comes through whole: 5000 characters plus the two brackets give 5002.
    text.Format("<%s>", big.c_str());
    EXPECT_EQ(text.GetLength(), 5002);
}

TEST(CString, FormatMayReadItsOwnText)
{
    CString text("Nun");
    // Both arguments point into the string being formatted, so the result must be built before the
    // old text goes.
    text.Format("%s and %s", static_cast<LPCTSTR>(text), static_cast<LPCTSTR>(text));
    EXPECT_STREQ(text, "Nun and Nun");
}

TEST(CString, EmptyAndConcatenation)
{
    CString text("Mem");
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_STREQ(text, "");
    EXPECT_STREQ(CString("a") + CString("b"), "ab");
    EXPECT_STREQ(CString("a") + "b", "ab");
    EXPECT_STREQ("a" + CString("b"), "ab");
    EXPECT_STREQ(CString("a") + 'b', "ab");
}

TEST(CString, OutOfRangeCharacterAccessIsHarmless)
{
    CString text("ab");
    // Reads outside 0 to length-1 return 0, and writes there leave the text unchanged.
    EXPECT_EQ(text.GetAt(-1), 0);
    EXPECT_EQ(text.GetAt(2), 0);
    text.SetAt(5, 'x');
    text.SetAt(-1, 'x');
    EXPECT_STREQ(text, "ab");
}

TEST(CString, BufferIsFilledAndReleased)
{
    struct Row
    {
        const char* initial;
        int minLength;
        const char* written; // copied into the buffer with its NUL
        int releaseLength;
        const char* result;
    };
    // Each row asks for a buffer of at least minLength, optionally writes into it, then releases
    // it with a length. The row with a: the longer old text still gives enough room, and the
    // released text is only what was written.
    const Row rows[] = {
        {"", 10, "hello", -1, "hello"},       // length found at the first NUL
        {"", 10, "hello", 3, "hel"},          // explicit length
        {"keep", 0, nullptr, -1, "keep"},     // untouched buffer keeps the text
        {"a longer text", 2, "ab", -1, "ab"}, // a buffer never shrinks the string's room
        {"xy", 4, "wxyz", 99, "wxyz"},        // a length past the buffer is cut to it
    };
    for (const Row& row : rows)
    {
        CString text(row.initial);
        // The buffer starts out holding the current text, which is why the untouched row keeps
        // keep.
        LPTSTR buffer = text.GetBuffer(row.minLength);
        ASSERT_NE(buffer, nullptr);
        if (row.written)
            std::memcpy(buffer, row.written, std::strlen(row.written) + 1);
        text.ReleaseBuffer(row.releaseLength);
        EXPECT_STREQ(text, row.result) << row.initial;
        EXPECT_EQ(text.GetLength(), static_cast<int>(std::strlen(row.result))) << row.initial;
    }
}

TEST(CString, BufferOfRequestedSizeIsWritableToTheEnd)
{
    CString text;
    LPTSTR buffer = text.GetBuffer(255);
    std::memset(buffer, 'w', 255);
    // Index 255 is writable, because GetBuffer(255) gives room for 255 characters plus the
    // terminating NUL.
    buffer[255] = '\0';
    text.ReleaseBuffer();
    EXPECT_EQ(text.GetLength(), 255);
}

} // namespace
