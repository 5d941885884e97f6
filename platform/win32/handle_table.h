// Objects behind opaque handles, shared by the GDI objects, the windows and
// the menus. A handle's value is tag | generation << 16 | slot. A slot's
// generation moves on when its object goes, so a stale handle (its slot since
// reused) or any other value finds nothing instead of freed memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace orva::win32
{

struct HandleLayout
{
    std::uintptr_t tag = 0; // bits above the generation that mark this table's handles
    std::uint32_t lastGeneration =
        0xFFFF;                // generations run 1 ... lastGeneration, then start again at 1
    std::size_t firstSlot = 0; // slots below it are never handed out
};

template <class T> class HandleTable
{
public:
    // Allocates nothing, so that a table can be initialised as a constant;
    // the reserved slots are made with the first object.
    constexpr explicit HandleTable(HandleLayout layout) : m_layout(layout) {}

    // Takes the object; returns its handle, or 0 when every slot is in use
    // (the object is left with the caller then).
    std::uintptr_t Add(std::unique_ptr<T>&& object)
    {
        Storage& storage = StorageMade();
        auto& slots = storage.slots;
        auto& freeSlots = storage.free;
        std::size_t index = 0;
        if (!freeSlots.empty())
        {
            index = freeSlots.back();
            freeSlots.pop_back();
        }
        else
        {
            if (slots.size() < m_layout.firstSlot)
                slots.resize(m_layout.firstSlot);
            if (slots.size() > kSlotMask)
                return 0;
            index = slots.size();
            slots.emplace_back();
        }
        slots[index].object = std::move(object);
        return HandleOf(index);
    }

    // The live object behind a handle; null for every other value.
    T* Find(std::uintptr_t handle) const
    {
        const std::size_t index = handle & kSlotMask;
        if (!m_storage || index < m_layout.firstSlot || index >= m_storage->slots.size() ||
            !m_storage->slots[index].object || HandleOf(index) != handle)
            return nullptr;
        return m_storage->slots[index].object.get();
    }

    // Destroys the object behind a live handle and retires the handle; the
    // table is consistent again before the object's destructor runs.
    bool Remove(std::uintptr_t handle)
    {
        if (Find(handle) == nullptr)
            return false;
        const std::size_t index = handle & kSlotMask;
        Slot& slot = m_storage->slots[index];
        const std::unique_ptr<T> doomed = std::move(slot.object);
        slot.generation = slot.generation >= m_layout.lastGeneration ? 1 : slot.generation + 1;
        m_storage->free.push_back(index);
        return true;
    }

    template <class Predicate> std::size_t CountIf(Predicate matches) const
    {
        std::size_t n = 0;
        if (!m_storage)
            return n;
        for (const Slot& slot : m_storage->slots)
            if (slot.object && matches(*slot.object))
                ++n;
        return n;
    }

private:
    static constexpr unsigned kSlotBits = 16;
    static constexpr std::uintptr_t kSlotMask = (std::uintptr_t{1} << kSlotBits) - 1;

    struct Slot
    {
        std::uint32_t generation = 1;
        std::unique_ptr<T> object;
    };

    std::uintptr_t HandleOf(std::size_t index) const
    {
        return m_layout.tag | (std::uintptr_t{m_storage->slots[index].generation} << kSlotBits) |
               index;
    }

    struct Storage
    {
        std::vector<Slot> slots;
        std::vector<std::size_t> free;
    };

    Storage& StorageMade()
    {
        if (!m_storage)
            m_storage = std::make_unique<Storage>();
        return *m_storage;
    }

    HandleLayout m_layout;
    // Made with the first object: a C++ library whose vectors cannot be made
    // as constants (libc++ before 15) still makes the empty table as one.
    std::unique_ptr<Storage> m_storage;
};

} // namespace orva::win32
