// The current user's registry as a tree in memory: keys holding values and subkeys, with
// names that compare without regard to case. Turning it into text is hive_file's job.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orva::registry
{

// The documented registry element limits; names beyond them are never stored.
inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxValueNameLength = 16383;
inline constexpr std::size_t kMaxKeyDepth = 512;

inline constexpr std::string_view kRootName = "HKEY_CURRENT_USER";

// Names are equal when they differ only in the case of ASCII letters.
constexpr char FoldedChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool NamesEqual(std::string_view a, std::string_view b);
bool NameLess(std::string_view a, std::string_view b);
// The name as names compare: ASCII letters in upper case. Folded names are equal, and
// ordered as strings, exactly as NamesEqual and NameLess have the names.
std::string FoldedName(std::string_view name);

struct Value
{
    std::string name; // "" is the key's default value
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;

    bool operator==(const Value&) const = default;
};

struct Key
{
    std::string name;
    std::vector<Value> values; // in the order they were first set
    std::vector<Key> subkeys;  // ordered by NameLess

    bool operator==(const Key&) const = default;

    Key* FindSubkey(std::string_view subkey);
    const Key* FindSubkey(std::string_view subkey) const;
    // The subkey of that name, created with this spelling when there is none.
    Key& AddSubkey(std::string_view subkey, bool* created = nullptr);
    bool RemoveSubkey(std::string_view subkey);

    Value* FindValue(std::string_view value);
    const Value* FindValue(std::string_view value) const;
    // An existing value keeps its name's case and its place.
    void SetValue(std::string_view value, std::uint32_t type, std::span<const std::uint8_t> data);
    bool RemoveValue(std::string_view value);
};

// A new user's hive: the root with one empty Software key.
Key FreshHive();

Key* FindKey(Key& root, std::span<const std::string> path);
const Key* FindKey(const Key& root, std::span<const std::string> path);

// Splits a subkey path such as "Software\\ORVANUME" into its names. An empty path names the
// key itself; one trailing backslash is allowed. An empty name (a leading or doubled
// backslash) gives nullopt. Name lengths are the caller's to check.
std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path);

} // namespace orva::registry
