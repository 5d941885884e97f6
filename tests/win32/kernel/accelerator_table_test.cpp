// The accelerator-table reader: the entries the resource compiler writes,
// and tables it must refuse.
#include "kernel/accelerator_table.h"

#include "res_builder.h"

#include <gtest/gtest.h>

using orva::kernel::ParseAcceleratorTable;

namespace
{

// What llvm-rc writes for
//   "C", 201, VIRTKEY, CONTROL;  "^V", 202;  "a", 203;
//   VK_F1, 204, VIRTKEY, SHIFT, ALT, NOINVERT
std::vector<BYTE> shortcuts()
{
    test::Bytes b;
    b.u16(0x0009).u16('C').u16(201).u16(0);
    b.u16(0x0000).u16(0x16).u16(202).u16(0);
    b.u16(0x0000).u16('a').u16(203).u16(0);
    // 0x0097 is flags 0x17 with the 0x80 end marker added. The reader reports it without the
    // marker, as 0x17.
    b.u16(0x0097).u16(0x70).u16(204).u16(0);
    return b;
}

TEST(AcceleratorTable, ReadsTheCompilersEntries)
{
    const auto entries = ParseAcceleratorTable(shortcuts());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 4u);
    const struct
    {
        BYTE flags;
        WORD key, command;
    } expected[] = {{0x09, 'C', 201}, {0x00, 0x16, 202}, {0x00, 'a', 203}, {0x17, 0x70, 204}};
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ((*entries)[i].flags, expected[i].flags) << i;
        EXPECT_EQ((*entries)[i].key, expected[i].key) << i;
        EXPECT_EQ((*entries)[i].command, expected[i].command) << i;
    }
}

TEST(AcceleratorTable, StopsAtTheMarkedEntry)
{
    // Entries are 8 bytes each, so offset 8 holds the second entry's flags. Setting them to 0x0080
    // ends the table after 2 entries.
    std::vector<BYTE> bytes = test::patched(shortcuts(), 8, 0x0080, 2);
    bytes.push_back(0x55); // what follows is not read
    const auto entries = ParseAcceleratorTable(bytes);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), 2u);
}

struct Refused
{
    const char* name;
    std::vector<BYTE> bytes;
};

TEST(AcceleratorTable, RefusesTablesWithoutTheirLastEntry)
{
    const std::vector<BYTE> good = shortcuts();
    // Offset 24 is the fourth entry's flags, written without the 0x80 marker. The half entry keeps
    // just 5 bytes.
    const std::vector<Refused> cases = {
        {"empty", {}},
        {"no entry marked last", test::patched(good, 24, 0x0017, 2)},
        {"the last entry cut short", {good.begin(), good.end() - 2}},
        {"half an entry", {good.begin(), good.begin() + 5}},
    };
    for (const Refused& c : cases)
        EXPECT_FALSE(ParseAcceleratorTable(c.bytes)) << c.name;
}

} // namespace
