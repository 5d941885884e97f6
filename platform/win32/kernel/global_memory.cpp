// GlobalAlloc and the calls on the blocks it makes. A fixed block's handle is
// its address, as documented; a moveable block's handle comes from a handle
// table, so a stale or foreign handle of either kind finds nothing.
#include "winbase.h"

#include "../handle_table.h"
#include "../winerror.h"
#include "global_memory.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace
{

using orva::win32::HandleLayout;
using orva::win32::HandleTable;

struct Block
{
    std::unique_ptr<std::byte[]> bytes; // null for a discarded (zero-sized moveable) block
    SIZE_T size = 0;
    bool moveable = false;
    unsigned lockCount = 0; // moveable blocks only
};

// Moveable handles carry a tag in the top byte. On 64-bit hosts no user-space
// address lies there, so a fixed block's address never equals one.
constexpr bool kWidePointers = sizeof(std::uintptr_t) == 8;
constexpr HandleLayout kMoveableLayout{
    .tag = std::uintptr_t{0x47} << (kWidePointers ? 56 : 24),
    .lastGeneration = kWidePointers ? 0xFFFFFFFFu : 0xFFu,
    .firstSlot = 1,
};

// The user address space of a 32-bit program, the most one block could take.
// Larger requests fail here rather than ask the host for absurd amounts.
constexpr SIZE_T kLargestBlock = 0x7FFFFFFF;

struct GlobalHeap
{
    std::mutex mutex; // the real heap serialises its callers too
    HandleTable<Block> moveable{kMoveableLayout};
    std::unordered_map<std::uintptr_t, Block> fixed; // by address
};

GlobalHeap& Heap()
{
    static GlobalHeap heap;
    return heap;
}

std::uintptr_t ValueOf(HGLOBAL handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

// The live block behind a handle; null, with ERROR_INVALID_HANDLE, for any
// other value. The caller holds the heap's mutex.
Block* FindBlock(GlobalHeap& heap, HGLOBAL handle)
{
    if (Block* block = heap.moveable.Find(ValueOf(handle)))
        return block;
    if (const auto it = heap.fixed.find(ValueOf(handle)); it != heap.fixed.end())
        return &it->second;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

} // namespace

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    if (dwBytes > kLargestBlock)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Block block;
    block.moveable = (uFlags & GMEM_MOVEABLE) != 0;
    block.size = dwBytes;
    // A zero-sized moveable block is born discarded. A zero-sized fixed one
    // still needs an address of its own, so it takes a byte.
    if (!block.moveable || dwBytes != 0)
    {
        const std::size_t bytes = std::max<SIZE_T>(dwBytes, 1);
        block.bytes.reset((uFlags & GMEM_ZEROINIT) != 0 ? new (std::nothrow) std::byte[bytes]()
                                                        : new (std::nothrow) std::byte[bytes]);
        if (!block.bytes)
        {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }

    GlobalHeap& heap = Heap();
    const std::lock_guard guard(heap.mutex);
    if (block.moveable)
    {
        const std::uintptr_t handle = heap.moveable.Add(std::make_unique<Block>(std::move(block)));
        if (handle == 0)
        {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        return reinterpret_cast<HGLOBAL>(handle);
    }
    const auto address = reinterpret_cast<std::uintptr_t>(block.bytes.get());
    heap.fixed.emplace(address, std::move(block));
    return reinterpret_cast<HGLOBAL>(address);
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem)
{
    GlobalHeap& heap = Heap();
    const std::lock_guard guard(heap.mutex);
    Block* block = FindBlock(heap, hMem);
    if (block == nullptr)
        return nullptr;
    if (!block->bytes)
    {
        SetLastError(ERROR_DISCARDED);
        return nullptr;
    }
    // A fixed block's lock count stays zero.
    if (block->moveable)
        ++block->lockCount;
    return block->bytes.get();
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem)
{
    GlobalHeap& heap = Heap();
    const std::lock_guard guard(heap.mutex);
    Block* block = FindBlock(heap, hMem);
    if (block == nullptr)
        return FALSE;
    if (!block->moveable)
        return TRUE;
    if (block->lockCount == 0)
    {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--block->lockCount != 0)
        return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
}

SIZE_T WINAPI GlobalSize(HGLOBAL hMem)
{
    GlobalHeap& heap = Heap();
    const std::lock_guard guard(heap.mutex);
    const Block* block = FindBlock(heap, hMem);
    return block == nullptr || !block->bytes ? 0 : block->size;
}

UINT WINAPI GlobalFlags(HGLOBAL hMem)
{
    GlobalHeap& heap = Heap();
    const std::lock_guard guard(heap.mutex);
    const Block* block = FindBlock(heap, hMem);
    if (block == nullptr)
        return GMEM_INVALID_HANDLE;
    const UINT discarded = block->bytes ? 0 : GMEM_DISCARDED;
    return discarded | std::min<UINT>(block->lockCount, GMEM_LOCKCOUNT);
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hMem)
{
    if (hMem == nullptr)
        return nullptr;
    GlobalHeap& heap = Heap();
    const std::lock_guard guard(heap.mutex);
    if (FindBlock(heap, hMem) == nullptr)
        return hMem;
    // A locked block is freed all the same, as documented.
    if (!heap.moveable.Remove(ValueOf(hMem)))
        heap.fixed.erase(ValueOf(hMem));
    return nullptr;
}

namespace orva::kernel
{

std::size_t LiveGlobalMemoryCount()
{
    GlobalHeap& heap = Heap();
    const std::lock_guard guard(heap.mutex);
    return heap.moveable.CountIf([](const Block&) { return true; }) + heap.fixed.size();
}

} // namespace orva::kernel
