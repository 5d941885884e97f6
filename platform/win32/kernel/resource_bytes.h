// A module's resource as the bytes it holds: FindResource, LoadResource,
// LockResource and SizeofResource in one call, for the loaders of each
// resource type.
#pragma once

#include "winbase.h"

#include <span>

namespace orva::kernel
{

// Empty when there is no such resource; the last error is FindResource's.
inline std::span<const BYTE> ResourceBytes(HINSTANCE module, LPCSTR name, LPCSTR type)
{
    HRSRC info = FindResourceA(module, name, type);
    if (info == nullptr)
        return {};
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, info)));
    if (bytes == nullptr)
        return {};
    return {bytes, SizeofResource(module, info)};
}

} // namespace orva::kernel
