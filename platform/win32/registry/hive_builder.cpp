/*
 * Builds a hive tree while the parser reads it. Each key lives in a Node whose subkeys are held in
 * a map keyed by the folded name, so a later section naming the same key in another case reaches
 * the same Node. m_current is the key the next SetValue writes into; EnterRoot and EnterSubkey
 * move it down from the root one name at a time. Finish moves the whole tree out into Key objects,
 * children in the map's order, and leaves a fresh empty root behind.
 */
#include "hive_builder.h"

#include "value_index.h"

#include <map>
#include <string>

namespace orva::registry
{

struct HiveBuilder::Node
{
    std::string name;
    std::vector<Value> values;
    ValueIndex valueAt;
    // By folded name: std::string's order on folded names is NameLess on the names.
    std::map<std::string, std::unique_ptr<Node>, std::less<>> subkeys;
};

HiveBuilder::HiveBuilder() : m_root(std::make_unique<Node>()), m_current(m_root.get())
{
    m_root->name = std::string(kRootName);
}

HiveBuilder::~HiveBuilder() = default;

void HiveBuilder::EnterRoot()
{
    m_current = m_root.get();
}

void HiveBuilder::EnterSubkey(std::string_view name)
{
    std::string folded = FoldedName(name);
    auto it = m_current->subkeys.find(folded);
    if (it == m_current->subkeys.end())
    {
        auto node = std::make_unique<Node>();
        node->name = std::string(name);
        it = m_current->subkeys.emplace(std::move(folded), std::move(node)).first;
    }
    m_current = it->second.get();
}

void HiveBuilder::SetValue(std::string_view name, std::uint32_t type,
                           std::vector<std::uint8_t> data)
{
    Node& key = *m_current;
    // SetValue treats an index equal to values.size() as a new name and appends at that position,
    // so valueAt and values must always grow together.
    const std::size_t at = key.valueAt.FindOrAdd(name, key.values);
    if (at == key.values.size())
    {
        key.values.push_back(Value{std::string(name), type, std::move(data)});
        return;
    }
    key.values[at].type = type;
    key.values[at].data = std::move(data);
}

Key HiveBuilder::Take(Node& node)
{
    Key key;
    key.name = std::move(node.name);
    key.values = std::move(node.values);
    key.subkeys.reserve(node.subkeys.size());
    for (auto& [folded, child] : node.subkeys)
        key.subkeys.push_back(Take(*child));
    return key;
}

Key HiveBuilder::Finish()
{
    Key root = Take(*m_root);
    m_root = std::make_unique<Node>();
    m_root->name = std::string(kRootName);
    m_current = m_root.get();
    return root;
}

} // namespace orva::registry
