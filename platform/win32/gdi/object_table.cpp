#include "object_table.h"

#include <cstdint>
#include <vector>

namespace orva::gdi
{
namespace
{

// A handle's value is generation << 16 | slot. Generations start at 1, so every
// handle is at least 0x10000 and never looks like a small integer such as the
// COLOR_x + 1 values that FillRect accepts in place of a brush.
constexpr std::uintptr_t kSlotBits = 16;
constexpr std::uintptr_t kSlotMask = (std::uintptr_t{1} << kSlotBits) - 1;
constexpr std::uint32_t kGenerationLimit = 0x7FFF;

struct Slot
{
    std::uint32_t generation = 1;
    std::unique_ptr<GdiObject> object;
};

struct Table
{
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    std::size_t refusedDeletes = 0;
};

Table& table()
{
    static Table t;
    return t;
}

} // namespace

void* AddObject(std::unique_ptr<GdiObject> object)
{
    Table& t = table();
    std::uint32_t index = 0;
    if (!t.free.empty())
    {
        index = t.free.back();
        t.free.pop_back();
    }
    else
    {
        if (t.slots.size() > kSlotMask)
            return nullptr;
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& slot = t.slots[index];
    slot.object = std::move(object);
    auto value = (static_cast<std::uintptr_t>(slot.generation) << kSlotBits) | index;
    return reinterpret_cast<void*>(value);
}

GdiObject* FindObject(const void* handle)
{
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    std::uintptr_t index = value & kSlotMask;
    std::uintptr_t generation = value >> kSlotBits;
    Table& t = table();
    if (index >= t.slots.size())
        return nullptr;
    Slot& slot = t.slots[index];
    if (slot.generation != generation || !slot.object)
        return nullptr;
    return slot.object.get();
}

void RemoveObject(const void* handle)
{
    if (FindObject(handle) == nullptr)
        return;
    auto index = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle) & kSlotMask);
    Table& t = table();
    Slot& slot = t.slots[index];
    slot.object.reset();
    slot.generation = slot.generation == kGenerationLimit ? 1 : slot.generation + 1;
    t.free.push_back(index);
}

std::size_t CountObjects(ObjectKind kind)
{
    std::size_t n = 0;
    for (const Slot& slot : table().slots)
        if (slot.object && !slot.object->stock && slot.object->kind == kind)
            ++n;
    return n;
}

std::size_t RefusedDeletes()
{
    return table().refusedDeletes;
}

void NoteRefusedDelete()
{
    ++table().refusedDeletes;
}

} // namespace orva::gdi
