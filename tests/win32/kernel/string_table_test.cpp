/*
 * Tests ParseStringBlock, which reads a block of sixteen length-counted UTF-16 strings. Also tests
 * how a string id maps to its block number and slot.
 */
#include "kernel/string_table.h"

#include "res_builder.h"

#include <gtest/gtest.h>

using orva::kernel::ParseStringBlock;

namespace
{

TEST(StringBlock, SixteenCountedStrings)
{
    const auto bytes = test::string_block({u"", u"&About", u"x"});
    const auto block = ParseStringBlock(bytes);
    ASSERT_TRUE(block);
    EXPECT_EQ((*block)[0], u"");
    EXPECT_EQ((*block)[1], u"&About");
    EXPECT_EQ((*block)[2], u"x");
    EXPECT_EQ((*block)[15], u"");
}

TEST(StringBlock, IdsMapToBlocksOfSixteen)
{
    struct Case
    {
        UINT id;
        WORD block;
        std::size_t slot;
    };
    for (const Case& c :
         {Case{0, 1, 0}, Case{15, 1, 15}, Case{16, 2, 0}, Case{101, 7, 5}, Case{0xFFFF, 4096, 15}})
    {
        // The block is id / 16 + 1 and the slot is id % 16: 101 gives block 7, slot 5, and 0xFFFF
        // gives block 4096, slot 15.
        EXPECT_EQ(orva::kernel::StringBlockId(c.id), c.block) << c.id;
        EXPECT_EQ(orva::kernel::StringBlockSlot(c.id), c.slot) << c.id;
    }
}

TEST(StringBlock, TruncatedBlocksFail)
{
    const auto bytes = test::string_block(
        {u"abc", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"z"});
    // The last slot holds "z", so no proper prefix ends at the end of the block, and every shorter
    // length must be refused.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(ParseStringBlock(std::span(bytes).first(size))) << size;
    auto overlong = bytes;
    // The block is 40 bytes long, but a count of 255 characters would need 510 bytes.
    overlong[0] = 0xFF; // the first count runs past the block
    EXPECT_FALSE(ParseStringBlock(overlong));
}

} // namespace
