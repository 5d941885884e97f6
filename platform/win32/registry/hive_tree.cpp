#include "hive_tree.h"

#include <algorithm>

namespace orva::registry
{
namespace
{

char fold(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

template <typename Keys> auto find_in(Keys& keys, std::string_view name) -> decltype(&keys[0])
{
    auto it =
        std::lower_bound(keys.begin(), keys.end(), name,
                         [](const Key& key, std::string_view n) { return name_less(key.name, n); });
    if (it != keys.end() && names_equal(it->name, name))
        return &*it;
    return nullptr;
}

template <typename Values>
auto find_value_in(Values& values, std::string_view name) -> decltype(&values[0])
{
    for (auto& value : values)
    {
        if (names_equal(value.name, name))
            return &value;
    }
    return nullptr;
}

} // namespace

bool names_equal(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return fold(x) == fold(y); });
}

bool name_less(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y)
        { return static_cast<unsigned char>(fold(x)) < static_cast<unsigned char>(fold(y)); });
}

Key* Key::find_subkey(std::string_view subkey)
{
    return find_in(subkeys, subkey);
}

const Key* Key::find_subkey(std::string_view subkey) const
{
    return find_in(subkeys, subkey);
}

Key& Key::add_subkey(std::string_view subkey, bool* created)
{
    auto it =
        std::lower_bound(subkeys.begin(), subkeys.end(), subkey,
                         [](const Key& key, std::string_view n) { return name_less(key.name, n); });
    const bool found = it != subkeys.end() && names_equal(it->name, subkey);
    if (created)
        *created = !found;
    if (found)
        return *it;
    Key key;
    key.name = std::string(subkey);
    return *subkeys.insert(it, std::move(key));
}

bool Key::remove_subkey(std::string_view subkey)
{
    Key* key = find_subkey(subkey);
    if (!key)
        return false;
    subkeys.erase(subkeys.begin() + (key - subkeys.data()));
    return true;
}

Value* Key::find_value(std::string_view value)
{
    return find_value_in(values, value);
}

const Value* Key::find_value(std::string_view value) const
{
    return find_value_in(values, value);
}

void Key::set_value(std::string_view value, std::uint32_t type, std::span<const std::uint8_t> data)
{
    Value* existing = find_value(value);
    if (!existing)
    {
        values.push_back(Value{std::string(value), 0, {}});
        existing = &values.back();
    }
    existing->type = type;
    existing->data.assign(data.begin(), data.end());
}

bool Key::remove_value(std::string_view value)
{
    Value* existing = find_value(value);
    if (!existing)
        return false;
    values.erase(values.begin() + (existing - values.data()));
    return true;
}

Key fresh_hive()
{
    Key root;
    root.name = std::string(kRootName);
    root.add_subkey("Software");
    return root;
}

Key* find_key(Key& root, std::span<const std::string> path)
{
    Key* key = &root;
    for (const auto& name : path)
    {
        key = key->find_subkey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

const Key* find_key(const Key& root, std::span<const std::string> path)
{
    const Key* key = &root;
    for (const auto& name : path)
    {
        key = key->find_subkey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

std::optional<std::vector<std::string>> split_key_path(std::string_view path)
{
    std::vector<std::string> names;
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    if (path.empty())
        return names;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (name.empty())
            return std::nullopt;
        names.emplace_back(name);
        if (end == path.size())
            return names;
        start = end + 1;
    }
}

} // namespace orva::registry
