// Global memory as the clipboard's callers use it: fixed blocks are their own
// pointers, moveable ones are locked and unlocked through their handles, and
// a freed, foreign or made-up handle fails every call instead of reaching
// memory.
#include <windows.h>

#include "kernel/global_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{

TEST(GlobalMemory, FlagsDecideTheKindOfBlock)
{
    struct Case
    {
        const char* name;
        UINT flags;
        bool moveable;
        bool zeroed;
    };
    // GPTR is GMEM_FIXED with GMEM_ZEROINIT, and GHND is GMEM_MOVEABLE with GMEM_ZEROINIT. Adding
    // GMEM_DDESHARE must not change the kind of block.
    for (const Case& c :
         {Case{"GMEM_FIXED", GMEM_FIXED, false, false}, Case{"GPTR", GPTR, false, true},
          Case{"GMEM_MOVEABLE", GMEM_MOVEABLE, true, false}, Case{"GHND", GHND, true, true},
          Case{"GMEM_MOVEABLE | GMEM_DDESHARE", GMEM_MOVEABLE | GMEM_DDESHARE, true, false}})
    {
        SCOPED_TRACE(c.name);
        HGLOBAL block = GlobalAlloc(c.flags, 64);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(GlobalSize(block), 64u);
        auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(bytes == block, !c.moveable) << "a fixed block's handle is its address";
        // The low byte of the flags is the lock count. A locked moveable block shows 1, and a
        // fixed block always shows 0.
        EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, c.moveable ? 1u : 0u);
        if (c.zeroed)
        {
            EXPECT_EQ(std::count(bytes, bytes + 64, 0), 64);
        }
        std::memset(bytes, 0xAB, 64);
        // Unlocking a moveable block down to a count of 0 returns FALSE. A fixed block returns
        // TRUE.
        EXPECT_EQ(GlobalUnlock(block), c.moveable ? FALSE : TRUE);
        // Success returns null.
        EXPECT_EQ(GlobalFree(block), nullptr);
    }
}

TEST(GlobalMemory, LocksNestAndTheLastUnlockSaysSo)
{
    HGLOBAL block = GlobalAlloc(GHND, 8);
    void* first = GlobalLock(block);
    EXPECT_EQ(GlobalLock(block), first) << "locking again gives the same bytes";
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 2u);

    EXPECT_NE(GlobalUnlock(block), FALSE) << "still locked once";
    // A stale error code is set first, so the next check proves that the final unlock sets
    // NO_ERROR itself.
    SetLastError(ERROR_INVALID_FUNCTION);
    EXPECT_EQ(GlobalUnlock(block), FALSE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR)) << "unlocked, which is no failure";
    // A third unlock finds the count already at 0 and fails with ERROR_NOT_LOCKED.
    EXPECT_EQ(GlobalUnlock(block), FALSE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, AZeroSizedMoveableBlockIsBornDiscarded)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(block, nullptr);
    // The flags are exactly GMEM_DISCARDED, with a lock count of 0. Locking then fails with
    // ERROR_DISCARDED.
    EXPECT_EQ(GlobalFlags(block), static_cast<UINT>(GMEM_DISCARDED));
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISCARDED));
    EXPECT_EQ(GlobalFree(block), nullptr);

    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 0);
    ASSERT_NE(fixed, nullptr) << "a zero-sized fixed block still has an address";
    EXPECT_EQ(GlobalSize(fixed), 0u);
    EXPECT_EQ(GlobalFree(fixed), nullptr);
}

TEST(GlobalMemory, HandlesThatAreNoLiveBlockFailEveryCall)
{
    HGLOBAL freedMoveable = GlobalAlloc(GHND, 16);
    HGLOBAL freedFixed = GlobalAlloc(GPTR, 16);
    GlobalFree(freedMoveable);
    GlobalFree(freedFixed);
    // A new block may take the freed one's slot; the old handle still fails.
    HGLOBAL successor = GlobalAlloc(GHND, 16);
    HGLOBAL fixed = GlobalAlloc(GPTR, 16);
    int onTheStack = 0;
    // A handle to another kind of object, passed where a block is expected.
    HWND window = GetDesktopWindow();

    struct Case
    {
        const char* name;
        HGLOBAL handle;
    };
    for (const Case& c :
         {Case{"freed moveable", freedMoveable}, Case{"freed fixed", freedFixed},
          Case{"a pointer to the stack", &onTheStack}, Case{"a window handle", window},
          Case{"inside a fixed block", static_cast<char*>(fixed) + 1},
          Case{"a moveable handle plus one",
               reinterpret_cast<HGLOBAL>(reinterpret_cast<UINT_PTR>(successor) + 1)}})
    {
        SCOPED_TRACE(c.name);
        // The error is cleared before each call, so each code checked comes from that call.
        SetLastError(0);
        EXPECT_EQ(GlobalLock(c.handle), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        SetLastError(0);
        EXPECT_EQ(GlobalUnlock(c.handle), FALSE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GlobalSize(c.handle), 0u);
        EXPECT_EQ(GlobalFlags(c.handle), static_cast<UINT>(GMEM_INVALID_HANDLE));
        SetLastError(0);
        // Unlike a successful free, which returns null.
        EXPECT_EQ(GlobalFree(c.handle), c.handle) << "a failed free gives the handle back";
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    EXPECT_NE(GlobalLock(successor), nullptr) << "the live blocks are untouched";
    GlobalUnlock(successor);
    EXPECT_EQ(GlobalFree(successor), nullptr);
    EXPECT_EQ(GlobalFree(fixed), nullptr);
}

TEST(GlobalMemory, FreeingReleasesEvenALockedBlock)
{
    // Compared against the count before the test, not against zero.
    const std::size_t before = orva::kernel::LiveGlobalMemoryCount();
    HGLOBAL moveable = GlobalAlloc(GHND, 32);
    HGLOBAL fixed = GlobalAlloc(GPTR, 32);
    EXPECT_EQ(orva::kernel::LiveGlobalMemoryCount(), before + 2);
    // The block is freed while its lock count is still 1.
    ASSERT_NE(GlobalLock(moveable), nullptr);
    EXPECT_EQ(GlobalFree(moveable), nullptr);
    EXPECT_EQ(GlobalFree(fixed), nullptr);
    EXPECT_EQ(orva::kernel::LiveGlobalMemoryCount(), before);
    EXPECT_EQ(GlobalFree(nullptr), nullptr) << "nothing to free is no failure";
}

TEST(GlobalMemory, AnImpossibleSizeFailsWithoutMemory)
{
    SetLastError(0);
    for (const UINT flags : {GMEM_FIXED, GMEM_MOVEABLE})
    {
        // Both kinds of block must fail for the largest size, with ERROR_NOT_ENOUGH_MEMORY.
        EXPECT_EQ(GlobalAlloc(flags, ~SIZE_T{0}), nullptr) << flags;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY)) << flags;
    }
}

} // namespace
