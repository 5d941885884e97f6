// The handle table every kind of stand-in object lives in: handles stay
// unique while their objects live, turn stale when they go, and no other value
// reaches an object.
#include "handle_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>

namespace
{

using orva::win32::HandleLayout;
using orva::win32::HandleTable;

// Handles are read with the tag in bits 24 to 31, the generation in bits 16 to 23 and the slot in
// the low 16 bits. The masks in the tests below use that split. With lastGeneration 3 the
// generations seen are exactly 1, 2 and 3, and firstSlot 1 leaves slot 0 unused.
constexpr HandleLayout kTagged{
    .tag = std::uintptr_t{0x4D} << 24, .lastGeneration = 3, .firstSlot = 1};

// Wraps the value in a unique_ptr so the table owns it, and returns the handle the table gives
// out.
std::uintptr_t AddInt(HandleTable<int>& table, int value)
{
    return table.Add(std::make_unique<int>(value));
}

TEST(HandleTable, HandlesCarryTheTagAndFindTheirOwnObjects)
{
    HandleTable<int> table{kTagged};
    const std::uintptr_t a = AddInt(table, 10);
    const std::uintptr_t b = AddInt(table, 20);
    // The top byte must equal the whole tag, here 0x4D000000, not merely overlap it.
    EXPECT_EQ(a & 0xFF000000, kTagged.tag);
    EXPECT_NE(a & 0xFFFF, 0u) << "slot 0 is reserved";
    // Asserted rather than expected, because a null here would be dereferenced on the next line.
    ASSERT_NE(table.Find(a), nullptr);
    EXPECT_EQ(*table.Find(a), 10);
    EXPECT_EQ(*table.Find(b), 20);
}

TEST(HandleTable, ValuesThatAreNotLiveHandlesFindNothing)
{
    HandleTable<int> table{kTagged};
    const std::uintptr_t a = AddInt(table, 1);
    // Each value is a live handle with one field changed or dropped. Only one object was added, so
    // a + 1 names slot 2, which was never handed out.
    const std::uintptr_t cases[] = {
        0,
        a & 0xFFFF,                     // without the tag
        a ^ (std::uintptr_t{1} << 24),  // another tag
        a + 1,                          // a slot never handed out
        kTagged.tag | (a & 0x00FF0000), // the reserved slot 0
        a ^ (std::uintptr_t{1} << 16),  // another generation
        a | (std::uintptr_t{1} << 31),  // stray high bits
        ~std::uintptr_t{0},
    };
    for (std::uintptr_t value : cases)
        EXPECT_EQ(table.Find(value), nullptr) << std::hex << value;
    // Removing a value that names no live object returns false and must leave the real handle a
    // alive.
    EXPECT_FALSE(table.Remove(a + 1));
    EXPECT_NE(table.Find(a), nullptr);
}

TEST(HandleTable, ARemovedHandleStaysStaleWhenItsSlotIsReused)
{
    HandleTable<int> table{kTagged};
    const std::uintptr_t first = AddInt(table, 1);
    ASSERT_TRUE(table.Remove(first));
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_FALSE(table.Remove(first)) << "a second removal is refused";

    const std::uintptr_t second = AddInt(table, 2);
    // The low 16 bits are the slot, so the handles can differ only above them, in the generation.
    EXPECT_EQ(second & 0xFFFF, first & 0xFFFF) << "the slot is reused";
    EXPECT_NE(second, first);
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(*table.Find(second), 2);
}

TEST(HandleTable, GenerationsWrapWithinTheLayoutAndNeverReachZero)
{
    HandleTable<int> table{kTagged};
    std::set<std::uintptr_t> generations;
    // Seven add-and-remove rounds. The set of generations seen must be exactly {1, 2, 3}, so none
    // is 0 and none passes lastGeneration.
    for (int i = 0; i < 7; ++i)
    {
        const std::uintptr_t h = AddInt(table, i);
        generations.insert((h >> 16) & 0xFF);
        table.Remove(h);
    }
    EXPECT_EQ(generations, (std::set<std::uintptr_t>{1, 2, 3}));
}

TEST(HandleTable, AFullTableRefusesAndRecoversWhenAHandleGoes)
{
    // With tag 0 and firstSlot 0 the table fills at 0x10000 objects. Every handle stays nonzero,
    // so Add can return 0 to mean the table is full.
    HandleTable<int> table{{.tag = 0, .lastGeneration = 0x7FFF, .firstSlot = 0}};
    std::set<std::uintptr_t> handles;
    for (int i = 0; i < 0x10000; ++i)
        handles.insert(AddInt(table, i));
    EXPECT_EQ(handles.size(), 0x10000u);
    EXPECT_EQ(handles.count(0), 0u);
    EXPECT_EQ(AddInt(table, -1), 0u);

    // Freeing any one handle lets Add succeed again, with a handle not given out before. The live
    // count stays at 0x10000.
    const std::uintptr_t gone = *handles.begin();
    table.Remove(gone);
    const std::uintptr_t next = AddInt(table, -2);
    EXPECT_NE(next, 0u);
    EXPECT_EQ(handles.count(next), 0u);
    EXPECT_EQ(table.CountIf([](int) { return true; }), 0x10000u);
}

// Probe's destructor records whether Find still reached it, so the test sees the table's state
// during destruction.
TEST(HandleTable, AnObjectIsGoneFromTheTableBeforeItsDestructorRuns)
{
    struct Probe
    {
        HandleTable<Probe>* table = nullptr;
        std::uintptr_t self = 0;
        bool* foundDuringDestruction = nullptr;
        ~Probe() { *foundDuringDestruction = table->Find(self) != nullptr; }
    };
    HandleTable<Probe> table{kTagged};
    // Starts true, so the expectation also fails if the destructor never runs.
    bool found = true;
    auto probe = std::make_unique<Probe>();
    probe->table = &table;
    probe->foundDuringDestruction = &found;
    // The raw pointer is kept because the unique_ptr is moved into the table next. self can only
    // be set once Add has returned the handle.
    Probe* raw = probe.get();
    const std::uintptr_t h = table.Add(std::move(probe));
    raw->self = h;
    ASSERT_TRUE(table.Remove(h));
    EXPECT_FALSE(found);
}

} // namespace
