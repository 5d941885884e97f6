// The tree of a hive file built section by section, value by value, as the parser reads
// them: keys and values are found by their names through ordered and hashed indexes, so a
// file of n values loads in time proportional to n (times a logarithm), however its values
// are spread over keys and in whatever order its sections come.
#pragma once

#include "hive_tree.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace orva::registry
{

class HiveBuilder
{
public:
    HiveBuilder();
    ~HiveBuilder();
    HiveBuilder(const HiveBuilder&) = delete;
    HiveBuilder& operator=(const HiveBuilder&) = delete;

    // A section starts at the root and names each key below it; a key met again, in any
    // case, is the same key and keeps its first spelling.
    void EnterRoot();
    void EnterSubkey(std::string_view name);

    // A value met again in the same key keeps its first spelling and place, as
    // Key::SetValue does, and takes the new type and data.
    void SetValue(std::string_view name, std::uint32_t type, std::vector<std::uint8_t> data);

    // The tree, with subkeys ordered by NameLess; the builder is empty afterwards.
    Key Finish();

private:
    struct Node;
    static Key Take(Node& node); // moves a node's contents into a Key, children in order

    std::unique_ptr<Node> m_root;
    Node* m_current;
};

} // namespace orva::registry
