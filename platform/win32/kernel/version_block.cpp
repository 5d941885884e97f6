/*
 * Parses a version resource into a tree of VersionNode by recursive ReadNode calls, each node
 * bounded by its own length, then checks the root's key and decodes the fixed file info when the
 * root has a value. VersionInfo walks that tree by key: String follows StringFileInfo, then a
 * table, then a name, and Translations reads the DWORDs of VarFileInfo's Translation value. Node
 * values are spans into the input, so the tree is usable only while those bytes live.
 */
#include "version_block.h"

#include "byte_cursor.h"

namespace orva::kernel
{

namespace
{

constexpr std::size_t kNodeHeaderSize = 6;
constexpr std::size_t kFixedFileInfoSize = 52;
constexpr int kMaxDepth = 8; // real blocks nest four deep

// `cursor` stands at the node, DWORD-aligned relative to the block's start.
bool ReadNode(std::span<const BYTE> data, std::size_t at, int depth, VersionNode& node,
              std::size_t& length)
{
    // The depth limit bounds the recursion however deeply the data nests.
    if (depth > kMaxDepth)
        return false;
    ByteCursor head(data, at);
    length = head.U16();
    const WORD valueLength = head.U16();
    node.type = head.U16();
    // A length under the six-byte header would never advance the reader, and one past the data
    // would overrun the parent.
    if (!head.Ok() || length < kNodeHeaderSize || length > data.size() - at || node.type > 1)
        return false;

    // Key, value and children are read only within this node's own length.
    const auto within = data.first(at + length);
    ByteCursor cursor(within, head.Offset());
    node.key = cursor.Sz();
    cursor.Align(4);
    // A text value's length counts UTF-16 units and is doubled into bytes, while a binary value's
    // length is already in bytes.
    const std::size_t valueBytes = node.type == 1 ? std::size_t{valueLength} * 2 : valueLength;
    node.value = cursor.Bytes(valueBytes);
    if (!cursor.Ok())
        return false;

    std::size_t next = cursor.Offset();
    while (true)
    {
        // Children start DWORD-aligned; if a node is 44 bytes long and its value ends at 42, next
        // becomes 44 and no child is read.
        next += (4 - next % 4) % 4;
        if (next >= within.size())
            break;
        VersionNode child;
        std::size_t childLength = 0;
        if (!ReadNode(within, next, depth + 1, child, childLength))
            return false;
        node.children.push_back(std::move(child));
        next += childLength;
    }
    return true;
}

} // namespace

std::u16string VersionNode::Text() const
{
    ByteCursor cursor(value);
    std::u16string result;
    while (cursor.Remaining() >= 2)
        result.push_back(static_cast<char16_t>(cursor.U16()));
    // Stored text ends with one or more zero units, and these are dropped.
    while (!result.empty() && result.back() == u'\0')
        result.pop_back();
    return result;
}

const VersionNode* VersionNode::Child(std::u16string_view childKey) const
{
    for (const auto& node : children)
        if (node.key == childKey)
            return &node;
    return nullptr;
}

std::optional<std::u16string> VersionInfo::String(std::u16string_view table,
                                                  std::u16string_view name) const
{
    const VersionNode* strings = root.Child(u"StringFileInfo");
    const VersionNode* block = strings ? strings->Child(table) : nullptr;
    const VersionNode* entry = block ? block->Child(name) : nullptr;
    if (entry == nullptr)
        return std::nullopt;
    return entry->Text();
}

std::vector<DWORD> VersionInfo::Translations() const
{
    std::vector<DWORD> pairs;
    const VersionNode* vars = root.Child(u"VarFileInfo");
    const VersionNode* translation = vars ? vars->Child(u"Translation") : nullptr;
    if (translation == nullptr)
        return pairs;
    ByteCursor cursor(translation->value);
    while (cursor.Remaining() >= 4)
        pairs.push_back(cursor.U32());
    return pairs;
}

std::optional<VersionInfo> ParseVersionBlock(std::span<const BYTE> data)
{
    VersionInfo info;
    std::size_t length = 0;
    if (!ReadNode(data, 0, 0, info.root, length) || info.root.key != u"VS_VERSION_INFO" ||
        info.root.type != 0)
        return std::nullopt;
    if (!info.root.value.empty())
    {
        // The fixed info is 13 DWORDs, 52 bytes, and any other size fails the whole parse.
        if (info.root.value.size() != kFixedFileInfoSize)
            return std::nullopt;
        ByteCursor cursor(info.root.value);
        FixedFileInfo fixed;
        for (DWORD* field :
             {&fixed.dwSignature, &fixed.dwStrucVersion, &fixed.dwFileVersionMS,
              &fixed.dwFileVersionLS, &fixed.dwProductVersionMS, &fixed.dwProductVersionLS,
              &fixed.dwFileFlagsMask, &fixed.dwFileFlags, &fixed.dwFileOS, &fixed.dwFileType,
              &fixed.dwFileSubtype, &fixed.dwFileDateMS, &fixed.dwFileDateLS})
            *field = cursor.U32();
        if (fixed.dwSignature != kFixedFileInfoSignature)
            return std::nullopt;
        info.fixed = fixed;
    }
    return info;
}

} // namespace orva::kernel
