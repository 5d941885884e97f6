// FindResource, LoadResource, LockResource, SizeofResource and LoadString over
// the module table. An HRSRC is the address of an entry of its module's
// resource table, checked against that table on every use.
#include "winbase.h"

#include "../winerror.h"
#include "ansi_text.h"
#include "module_registry.h"
#include "resource_bytes.h"
#include "string_table.h"

#include <charconv>
#include <cstring>
#include <string_view>

using orva::kernel::NameOrOrdinal;
using orva::kernel::ResEntry;

namespace
{

// A type or name as the ANSI functions take it: an ordinal from
// MAKEINTRESOURCE, "#123", or a name compared without regard to case.
bool ToResourceId(LPCSTR value, NameOrOrdinal& id)
{
    // A null type or name matches nothing, and FindEntry then reports ERROR_INVALID_PARAMETER.
    if (value == nullptr)
        return false;
    if (IS_INTRESOURCE(value))
    {
        id = NameOrOrdinal::OfOrdinal(LOWORD(reinterpret_cast<ULONG_PTR>(value)));
        return true;
    }
    std::string_view text(value);
    if (text.size() > 1 && text.front() == '#')
    {
        unsigned number = 0;
        const auto digits = text.substr(1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // "#123" becomes ordinal 123, while "#12x", "#70000" or a lone "#" fall through and are
        // looked up as text names.
        if (error == std::errc() && end == digits.data() + digits.size() && number <= 0xFFFF)
        {
            id = NameOrOrdinal::OfOrdinal(static_cast<WORD>(number));
            return true;
        }
    }
    id = NameOrOrdinal::OfName(orva::kernel::FromAnsi(text));
    return true;
}

constexpr WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Without a language asked for, a neutral resource comes first, then the
// user's language (U.S. English here), then whichever the module lists first.
int LanguageRank(WORD language)
{
    // Lower ranks win: a neutral entry ranks 0, 0x0409 ranks 1, 0x0809 (British English) ranks 2
    // and German ranks 3.
    if (PRIMARYLANGID(language) == LANG_NEUTRAL)
        return 0;
    if (language == kEnglishUs)
        return 1;
    if (PRIMARYLANGID(language) == LANG_ENGLISH)
        return 2;
    return 3;
}

const ResEntry* FindEntry(HMODULE module, LPCSTR type, LPCSTR name, bool anyLanguage, WORD language)
{
    orva::kernel::ModuleResources resources;
    if (!orva::kernel::FindModuleResources(module, resources))
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    NameOrOrdinal typeId, nameId;
    // The module is checked before the arguments, so an unknown handle reports
    // ERROR_INVALID_HANDLE whatever names are given.
    if (!ToResourceId(type, typeId) || !ToResourceId(name, nameId))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A module whose file failed to parse has no table, so every lookup in it fails here.
    if (resources.entries == nullptr)
    {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // The two flags choose the error: no entry of the type, none of the name, or none in the
    // language.
    bool typeFound = false, nameFound = false;
    const ResEntry* best = nullptr;
    for (const auto& entry : *resources.entries)
    {
        if (!orva::kernel::SameResourceName(entry.type, typeId))
            continue;
        typeFound = true;
        if (!orva::kernel::SameResourceName(entry.name, nameId))
            continue;
        nameFound = true;
        if (anyLanguage)
        {
            // Strict less-than keeps the earliest of equally ranked entries, so the module's order
            // breaks ties.
            if (best == nullptr || LanguageRank(entry.language) < LanguageRank(best->language))
                best = &entry;
        }
        else if (entry.language == language)
        {
            return &entry;
        }
    }
    if (best != nullptr)
        return best;
    SetLastError(!typeFound   ? ERROR_RESOURCE_TYPE_NOT_FOUND
                 : !nameFound ? ERROR_RESOURCE_NAME_NOT_FOUND
                              : ERROR_RESOURCE_LANG_NOT_FOUND);
    return nullptr;
}

const ResEntry* CheckedEntry(HMODULE module, HRSRC resource)
{
    orva::kernel::ModuleResources resources;
    if (resource != nullptr && orva::kernel::FindModuleResources(module, resources) &&
        resources.entries != nullptr)
    {
        // An HRSRC counts only if it is the address of an entry in this module's own table, so one
        // found in another module is refused.
        for (const auto& entry : *resources.entries)
            if (reinterpret_cast<HRSRC>(const_cast<ResEntry*>(&entry)) == resource)
                return &entry;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

} // namespace

std::span<const BYTE> orva::kernel::TemplateBytesAt(HMODULE module, const void* address)
{
    const auto* at = static_cast<const BYTE*>(address);
    // The given module is searched first, then the main one; the address must lie inside some
    // resource's data.
    for (HMODULE candidate : {module, MainModule()})
    {
        ModuleResources resources;
        if (!FindModuleResources(candidate, resources) || resources.entries == nullptr)
            continue;
        for (const ResEntry& e : *resources.entries)
        {
            const BYTE* begin = e.data.data();
            const BYTE* end = begin + e.data.size();
            if (at >= begin && at < end)
                return {at, static_cast<std::size_t>(end - at)};
        }
    }
    // An address outside every resource, such as a template built in the caller's memory, is given
    // kLargestLooseTemplate bytes.
    return {at, kLargestLooseTemplate};
}

HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType)
{
    // FindResourceA takes the name before the type, while FindEntry takes the type first.
    const ResEntry* entry = FindEntry(hModule, lpType, lpName, true, 0);
    return reinterpret_cast<HRSRC>(const_cast<ResEntry*>(entry));
}

HRSRC WINAPI FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage)
{
    // A neutral language ID asks for any language, ranked as FindResourceA ranks them.
    const bool anyLanguage = wLanguage == MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
    const ResEntry* entry = FindEntry(hModule, lpType, lpName, anyLanguage, wLanguage);
    return reinterpret_cast<HRSRC>(const_cast<ResEntry*>(entry));
}

HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo)
{
    const ResEntry* entry = CheckedEntry(hModule, hResInfo);
    if (entry == nullptr)
        return nullptr;
    // Resources are read-only, as in a mapped executable image.
    return const_cast<BYTE*>(entry->data.data());
}

LPVOID WINAPI LockResource(HGLOBAL hResData)
{
    // LoadResource already returns the data's address, so locking returns it unchanged.
    return hResData;
}

DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo)
{
    const ResEntry* entry = CheckedEntry(hModule, hResInfo);
    return entry == nullptr ? 0 : static_cast<DWORD>(entry->data.size());
}

int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax)
{
    // The ANSI function cannot hand out a pointer to the UTF-16 resource, so a
    // zero-sized buffer is refused rather than written through.
    if (lpBuffer == nullptr || cchBufferMax <= 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The buffer is emptied first, so every failure below leaves an empty string.
    lpBuffer[0] = '\0';
    if (uID > 0xFFFF)
    {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    const ResEntry* entry =
        FindEntry(hInstance, RT_STRING, MAKEINTRESOURCE(orva::kernel::StringBlockId(uID)), true, 0);
    if (entry == nullptr)
        return 0;
    const auto block = orva::kernel::ParseStringBlock(entry->data);
    if (!block)
    {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return 0;
    }
    const std::string text = orva::kernel::ToAnsi((*block)[orva::kernel::StringBlockSlot(uID)]);
    // An empty slot counts as a missing string, as does a string whose ANSI form is empty.
    if (text.empty())
    {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    // Text is cut to cchBufferMax - 1 characters and the count excludes the terminator: with a
    // buffer of 5, "Hello, world" gives "Hell" and returns 4.
    const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(cchBufferMax) - 1);
    std::memcpy(lpBuffer, text.data(), copied);
    lpBuffer[copied] = '\0';
    return static_cast<int>(copied);
}
