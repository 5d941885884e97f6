// Reads a version block (RT_VERSION): the VS_VERSIONINFO tree of nodes (length,
// value length, type, key, value, children, each DWORD-aligned) with its
// VS_FIXEDFILEINFO, StringFileInfo tables and VarFileInfo translations.
#pragma once

#include "../windef.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orva::kernel
{

inline constexpr DWORD kFixedFileInfoSignature = 0xFEEF04BD;

// VS_FIXEDFILEINFO's fields, in its order.
struct FixedFileInfo
{
    DWORD dwSignature = 0;
    DWORD dwStrucVersion = 0;
    DWORD dwFileVersionMS = 0;
    DWORD dwFileVersionLS = 0;
    DWORD dwProductVersionMS = 0;
    DWORD dwProductVersionLS = 0;
    DWORD dwFileFlagsMask = 0;
    DWORD dwFileFlags = 0;
    DWORD dwFileOS = 0;
    DWORD dwFileType = 0;
    DWORD dwFileSubtype = 0;
    DWORD dwFileDateMS = 0;
    DWORD dwFileDateLS = 0;
};

struct VersionNode
{
    std::u16string key;
    WORD type = 0;               // 1 text, 0 binary
    std::span<const BYTE> value; // as stored (text: UTF-16 units)
    std::vector<VersionNode> children;

    // A text value without its terminating zeros.
    std::u16string Text() const;
    const VersionNode* Child(std::u16string_view childKey) const;
};

struct VersionInfo
{
    VersionNode root; // key "VS_VERSION_INFO"
    std::optional<FixedFileInfo> fixed;

    // The text of `name` in the string table `table` (e.g. u"040904b0").
    std::optional<std::u16string> String(std::u16string_view table, std::u16string_view name) const;
    // The "Translation" pairs of VarFileInfo: low word language, high word code page.
    std::vector<DWORD> Translations() const;
};

// Fails on a node that overruns its parent, a wrong root key or a fixed
// block of the wrong size or signature.
std::optional<VersionInfo> ParseVersionBlock(std::span<const BYTE> data);

} // namespace orva::kernel
