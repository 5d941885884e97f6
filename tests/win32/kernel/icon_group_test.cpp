/*
 * Checks ParseIconGroup, which reads an icon group as a 6-byte header followed by 14-byte entries,
 * and BestIconEntry, which picks the entry for a requested size and an optional bit depth. The
 * groups are built with res_builder.h's Bytes. Malformed groups must fail to parse.
 */
#include "kernel/icon_group.h"

#include "res_builder.h"

#include <gtest/gtest.h>

using orva::kernel::BestIconEntry;
using orva::kernel::ParseIconGroup;

namespace
{

test::Bytes group_header(WORD count, WORD type = 1)
{
    test::Bytes b;
    // A reserved 0, then type 1 for icons (2 is a cursor group), then the entry count.
    b.u16(0).u16(type).u16(count);
    return b;
}

void add_entry(test::Bytes& b, BYTE size, WORD bits, WORD id)
{
    // Each entry holds width, height, a colour count (16 for 4 bits, else 0), a reserved byte,
    // planes 1, bit count, the resource size 0x2E8 and the id: 14 bytes.
    b.u8(size).u8(size).u8(bits == 4 ? 16 : 0).u8(0).u16(1).u16(bits).u32(0x2E8).u16(id);
}

std::vector<BYTE> three_icons()
{
    test::Bytes b = group_header(3);
    add_entry(b, 32, 4, 1);
    add_entry(b, 16, 4, 2);
    // A size byte of 0 is read as 256.
    add_entry(b, 0, 32, 3); // 256 x 256
    return b;
}

TEST(IconGroup, ReadsEveryEntry)
{
    const auto bytes = three_icons();
    const auto group = ParseIconGroup(bytes);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->size(), 3u);
    EXPECT_EQ((*group)[0].width, 32);
    EXPECT_EQ((*group)[0].colorCount, 16);
    EXPECT_EQ((*group)[0].bitCount, 4);
    EXPECT_EQ((*group)[0].bytesInRes, 0x2E8u);
    EXPECT_EQ((*group)[1].id, 2);
    EXPECT_EQ((*group)[2].width, 256);
    EXPECT_EQ((*group)[2].height, 256);
}

TEST(IconGroup, BestEntryForASize)
{
    const auto bytes = three_icons();
    const auto group = *ParseIconGroup(bytes);
    struct Case
    {
        int cx;
        WORD id;
    };
    // 24 lies equally far from 16 and 32 and gets 32. 48 is 16 from 32 and 208 from 256, so it
    // gets 32. 200 is 56 from 256 and 168 from 32, so it gets 256.
    for (const Case& c : {Case{32, 1}, Case{16, 2}, Case{24, 1}, Case{48, 1}, Case{200, 3}})
        EXPECT_EQ(BestIconEntry(group, c.cx, c.cx)->id, c.id) << c.cx;
}

TEST(IconGroup, DeeperColorsWinAtTheSameSize)
{
    test::Bytes b = group_header(2);
    add_entry(b, 32, 4, 1);
    add_entry(b, 32, 8, 2);
    const std::vector<BYTE> bytes = b;
    const auto group = *ParseIconGroup(bytes);
    EXPECT_EQ(BestIconEntry(group, 32, 32)->id, 2);
    // The fourth argument, 4, asks for 4 bits, so the 16-colour entry wins instead of the deeper
    // one.
    EXPECT_EQ(BestIconEntry(group, 32, 32, 4)->id, 1);
}

TEST(IconGroup, MalformedGroupsFail)
{
    const auto good = three_icons();
    auto reserved = good;
    reserved[0] = 1;
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
    };
    // 6 + 14 bytes hold the header and one entry, while the count says 3.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"reserved word set", reserved},
        {"cursor group", group_header(0, 2)},
        {"no entries", group_header(0)},
        {"last entry cut short", std::vector<BYTE>(good.begin(), good.end() - 1)},
        {"count past the data", std::vector<BYTE>(good.begin(), good.begin() + 6 + 14)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseIconGroup(c.bytes)) << c.what;
}

} // namespace
