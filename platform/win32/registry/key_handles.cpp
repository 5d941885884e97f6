/*
 * Hands out integer handles for open keys from one process-wide table guarded by a mutex. Handles
 * step by four from kFirstHandle up to kLastHandle, wrapping to the start and skipping values
 * still in use. FindKeyHandle returns a copy of the stored OpenKey, so callers use it after the
 * lock is released.
 */
#include "key_handles.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace orva::registry
{
namespace
{

// Well below the predefined keys at 0x80000000, and a multiple of four like a real handle.
constexpr std::uintptr_t kFirstHandle = 0x1000;
constexpr std::uintptr_t kLastHandle = 0x7ffffffc;
constexpr std::uintptr_t kHandleStep = 4;

struct Table
{
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, OpenKey> keys;
    std::uintptr_t next = kFirstHandle;
};

Table& Handles()
{
    // A function-local static, so the table is built on first use.
    static Table instance;
    return instance;
}

} // namespace

HKEY AddKeyHandle(OpenKey key)
{
    Table& t = Handles();
    std::lock_guard lock(t.mutex);
    std::uintptr_t value = t.next;
    // Skips values still held and wraps at kLastHandle: after 0x7ffffffc the next candidate is
    // 0x1000.
    while (t.keys.contains(value))
        value = value >= kLastHandle ? kFirstHandle : value + kHandleStep;
    // next moves past the handle just given, so a closed handle is not handed out again straight
    // away.
    t.next = value >= kLastHandle ? kFirstHandle : value + kHandleStep;
    t.keys.emplace(value, std::move(key));
    return reinterpret_cast<HKEY>(value);
}

std::optional<OpenKey> FindKeyHandle(HKEY handle)
{
    Table& t = Handles();
    std::lock_guard lock(t.mutex);
    const auto it = t.keys.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == t.keys.end())
        return std::nullopt;
    return it->second;
}

bool RemoveKeyHandle(HKEY handle)
{
    Table& t = Handles();
    std::lock_guard lock(t.mutex);
    return t.keys.erase(reinterpret_cast<std::uintptr_t>(handle)) == 1;
}

} // namespace orva::registry
