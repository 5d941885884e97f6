// A module's resource as the bytes it holds: FindResource, LoadResource,
// LockResource and SizeofResource in one call, for the loaders of each
// resource type; and the bytes of a template given by address.
#pragma once

#include "winbase.h"

#include <cstddef>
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

// A template given by address (LoadMenuIndirect, CreateDialogIndirect): its
// bytes to the end of the resource of `module`, or else of the main module,
// that holds it; one in memory of the caller's own is read at most this far,
// which a well-formed template never reaches.
constexpr std::size_t kLargestLooseTemplate = 256 * 1024;
std::span<const BYTE> TemplateBytesAt(HMODULE module, const void* address);

} // namespace orva::kernel
