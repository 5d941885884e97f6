/*
 * Holds keys and values in memory with names compared without regard to ASCII case. Subkeys stay
 * sorted by NameLess: lookups binary-search them with lower_bound, and AddSubkey inserts at the
 * place it finds, which keeps that order. Values stay in the order they were first set and are
 * searched one by one. FindKey walks a list of names down from the root, and SplitKeyPath builds
 * that list from a path whose names are separated by backslashes.
 */
#include "hive_tree.h"

#include <algorithm>

namespace orva::registry
{
namespace
{

// Needs keys sorted by NameLess: lower_bound finds the first key not less than name, and that key
// is the match only if NamesEqual holds. The return type follows the constness of keys, so one
// template serves both FindSubkey overloads.
template <typename Keys> auto FindIn(Keys& keys, std::string_view name) -> decltype(&keys[0])
{
    auto it =
        std::lower_bound(keys.begin(), keys.end(), name,
                         [](const Key& key, std::string_view n) { return NameLess(key.name, n); });
    if (it != keys.end() && NamesEqual(it->name, name))
        return &*it;
    return nullptr;
}

template <typename Values>
auto FindValueIn(Values& values, std::string_view name) -> decltype(&values[0])
{
    for (auto& value : values)
    {
        if (NamesEqual(value.name, name))
            return &value;
    }
    return nullptr;
}

} // namespace

bool NamesEqual(std::string_view a, std::string_view b)
{
    // Lengths are compared first, which is sound because folding never changes a name's length.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return FoldedChar(x) == FoldedChar(y); });
}

bool NameLess(std::string_view a, std::string_view b)
{
    // Comparing as unsigned char puts bytes above 0x7f after ASCII whatever the signedness of
    // char. For example "abc" sorts before "ABD" because C is less than D after folding.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) {
                                            return static_cast<unsigned char>(FoldedChar(x)) <
                                                   static_cast<unsigned char>(FoldedChar(y));
                                        });
}

std::string FoldedName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = FoldedChar(c);
    return folded;
}

Key* Key::FindSubkey(std::string_view subkey)
{
    return FindIn(subkeys, subkey);
}

const Key* Key::FindSubkey(std::string_view subkey) const
{
    return FindIn(subkeys, subkey);
}

Key& Key::AddSubkey(std::string_view subkey, bool* created)
{
    auto it =
        std::lower_bound(subkeys.begin(), subkeys.end(), subkey,
                         [](const Key& key, std::string_view n) { return NameLess(key.name, n); });
    // A name that differs only in case finds the existing key, which keeps its stored spelling.
    const bool found = it != subkeys.end() && NamesEqual(it->name, subkey);
    if (created)
        *created = !found;
    if (found)
        return *it;
    Key key;
    key.name = std::string(subkey);
    // Inserting at the lower_bound position keeps subkeys ordered without a re-sort.
    return *subkeys.insert(it, std::move(key));
}

bool Key::RemoveSubkey(std::string_view subkey)
{
    Key* key = FindSubkey(subkey);
    if (!key)
        return false;
    // The index is the pointer's offset from subkeys.data(), which works because FindSubkey
    // returns a pointer into that same vector.
    subkeys.erase(subkeys.begin() + (key - subkeys.data()));
    return true;
}

Value* Key::FindValue(std::string_view value)
{
    return FindValueIn(values, value);
}

const Value* Key::FindValue(std::string_view value) const
{
    return FindValueIn(values, value);
}

void Key::SetValue(std::string_view value, std::uint32_t type, std::span<const std::uint8_t> data)
{
    Value* existing = FindValue(value);
    if (!existing)
    {
        // A new value goes last, spelled as requested; its placeholder type is overwritten just
        // below.
        values.push_back(Value{std::string(value), 0, {}});
        existing = &values.back();
    }
    existing->type = type;
    existing->data.assign(data.begin(), data.end());
}

bool Key::RemoveValue(std::string_view value)
{
    Value* existing = FindValue(value);
    if (!existing)
        return false;
    values.erase(values.begin() + (existing - values.data()));
    return true;
}

Key FreshHive()
{
    Key root;
    root.name = std::string(kRootName);
    root.AddSubkey("Software");
    return root;
}

Key* FindKey(Key& root, std::span<const std::string> path)
{
    Key* key = &root;
    for (const auto& name : path)
    {
        key = key->FindSubkey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

const Key* FindKey(const Key& root, std::span<const std::string> path)
{
    const Key* key = &root;
    for (const auto& name : path)
    {
        key = key->FindSubkey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path)
{
    std::vector<std::string> names;
    // One trailing backslash is dropped first, so "Software" followed by a backslash gives
    // ["Software"]. A second trailing backslash leaves an empty last name and gives nullopt.
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    if (path.empty())
        return names;
    std::size_t start = 0;
    while (true)
    {
        // find returns npos when no backslash is left, and min clamps that to the path's end. For
        // A, a backslash, then B: end is 1 and the name is "A", then start is 2, end is 3, the
        // name is "B" and the list is returned.
        const std::size_t end = std::min(path.find('\\', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        // Catches a leading backslash and two backslashes in a row, both of which leave an empty
        // name.
        if (name.empty())
            return std::nullopt;
        names.emplace_back(name);
        if (end == path.size())
            return names;
        start = end + 1;
    }
}

} // namespace orva::registry
