/*
 * Tests ParseResFile on .res bytes built with res_builder. The builder writes the 32-byte empty
 * entry that opens the file, then entries with ordinal or named types and names, a language and
 * memory flags, each padded to four bytes. The malformed cases patch or cut the output of
 * two_resources at fixed offsets, so they depend on its exact layout.
 */
#include "kernel/res_file.h"

#include "res_builder.h"

#include <gtest/gtest.h>

using orva::kernel::NameOrOrdinal;
using orva::kernel::ParseResFile;

namespace
{

// Layout: the empty entry fills bytes 0 to 31. The first entry starts at 32 with data size 3, then
// header size 32 (8 plus 8 bytes of ordinal ids plus 16 bytes of fields), and its data fills bytes
// 64 to 66 before one byte of padding. The second entry starts at 68, and its one data byte is
// followed by three bytes of padding.
std::vector<BYTE> two_resources()
{
    test::Bytes file = test::res_file_start();
    test::add_resource(file, WORD{6}, WORD{7}, {1, 2, 3});
    test::add_resource(file, std::u16string(u"MYTYPE"), std::u16string(u"NAME"), {9}, 0x040D);
    return file;
}

TEST(ResFile, ReadsOrdinalAndNamedEntriesAfterTheEmptyOne)
{
    const auto bytes = two_resources();
    const auto entries = ParseResFile(bytes);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    const auto& first = (*entries)[0];
    EXPECT_EQ(first.type, NameOrOrdinal::OfOrdinal(6));
    EXPECT_EQ(first.name, NameOrOrdinal::OfOrdinal(7));
    EXPECT_EQ(first.language, 0x0409);
    EXPECT_EQ(first.memoryFlags, 0x1030);
    EXPECT_EQ(std::vector<BYTE>(first.data.begin(), first.data.end()),
              (std::vector<BYTE>{1, 2, 3}));
    const auto& second = (*entries)[1];
    EXPECT_EQ(second.type, NameOrOrdinal::OfName(u"MYTYPE"));
    EXPECT_EQ(second.name, NameOrOrdinal::OfName(u"NAME"));
    EXPECT_EQ(second.language, 0x040D);
    ASSERT_EQ(second.data.size(), 1u);
    EXPECT_EQ(second.data[0], 9);
}

TEST(ResFile, PaddingAfterTheLastEntryMayBeMissing)
{
    auto bytes = two_resources();
    bytes.resize(bytes.size() - 3); // the last entry's one data byte stays
    const auto entries = ParseResFile(bytes);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), 2u);
}

TEST(ResFile, MalformedFilesFail)
{
    const auto good = two_resources();
    auto patched = [&](std::size_t offset, std::uint32_t value)
    { return test::patched(good, offset, value); };
    test::Bytes unterminated = test::res_file_start();
    // A header size of 20 leaves 12 bytes after the two size fields, filled with six characters
    // and no terminator, so the type name can't end inside the header.
    unterminated.u32(0).u32(20).u16('A').u16('B').u16('C').u16('D').u16('E').u16('F');
    test::Bytes noEmptyEntry;
    // This file starts straight with a real entry, with no empty entry before it.
    test::add_resource(noEmptyEntry, WORD{6}, WORD{7}, {1});

    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
    };
    // The offsets follow two_resources: 31 cuts the empty entry, 36 stops after the first data
    // size, 50 stops inside the first header, and 66 stops one byte into the first entry's three
    // data bytes. Offsets 32 and 36 hold the first entry's data size and header size.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"empty entry cut short", std::vector<BYTE>(good.begin(), good.begin() + 31)},
        {"first entry is not the empty one", noEmptyEntry},
        {"empty entry with data", patched(0, 4)},
        {"sizes cut short", std::vector<BYTE>(good.begin(), good.begin() + 36)},
        {"header cut short", std::vector<BYTE>(good.begin(), good.begin() + 50)},
        {"data cut short", std::vector<BYTE>(good.begin(), good.begin() + 32 + 32 + 2)},
        {"data size past the end", patched(32, 0x7FFFFFF0)},
        {"header size past the end", patched(36, 0xFFFFFFF0)},
        {"header size below its own fields", patched(36, 12)},
        {"name runs past the header", unterminated},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseResFile(c.bytes)) << c.what;
}

} // namespace
