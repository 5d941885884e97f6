/*
 * Parses a standard menu template into a tree of items. ParseMenuTemplate checks the header's
 * version and skips its offset, then ReadList reads one list of items. ReadList recurses into each
 * popup's list before reading on, so nested lists come out in the order they are stored.
 */
#include "menu_template.h"

#include "byte_cursor.h"

namespace orva::kernel
{

namespace
{

// Reads items into `list` until one carries MF_END or the data ends.
bool ReadList(ByteCursor& cursor, std::vector<MenuTemplateItem>& list, int depth)
{
    if (depth > kMenuTemplateMaxDepth)
        return false;
    while (cursor.Remaining() > 0)
    {
        MenuTemplateItem item;
        const WORD options = cursor.U16();
        // MF_END is stripped from the stored options but tested on the raw word below, after the
        // item has been added.
        item.options = options & ~kMenuTemplateEnd;
        // Popup items store no id, so their text follows the options word directly.
        if (!item.Popup())
            item.id = cursor.U16();
        item.text = cursor.Sz();
        if (!cursor.Ok())
            return false;
        // The top-level list is depth 1, so at most kMenuTemplateMaxDepth levels are read.
        if (item.Popup() && !ReadList(cursor, item.children, depth + 1))
            return false;
        list.push_back(std::move(item));
        if ((options & kMenuTemplateEnd) != 0)
            return true;
    }
    return cursor.Ok();
}

} // namespace

std::optional<std::vector<MenuTemplateItem>> ParseMenuTemplate(std::span<const BYTE> data)
{
    // MENUITEMTEMPLATEHEADER: the offset counts from the header's end.
    ByteCursor cursor(data);
    const WORD version = cursor.U16();
    const WORD offset = cursor.U16();
    if (!cursor.Ok() || version != 0)
        return std::nullopt;
    cursor.Skip(offset);
    std::vector<MenuTemplateItem> items;
    if (!cursor.Ok() || !ReadList(cursor, items, 1))
        return std::nullopt;
    return items;
}

} // namespace orva::kernel
