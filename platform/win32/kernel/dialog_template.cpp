#include "dialog_template.h"

#include <algorithm>

namespace orva::win32
{

namespace
{

constexpr DWORD kSetFont = 0x40; // DS_SETFONT
constexpr WORD kExtendedSignature = 0xFFFF;
constexpr std::size_t kSmallestItem = 18 + 6; // fixed fields and three empty words

bool read_item(ByteCursor& cursor, bool extended, DialogItemTemplate& item)
{
    cursor.align(4);
    if (extended)
    {
        item.helpId = cursor.u32();
        item.exStyle = cursor.u32();
        item.style = cursor.u32();
    }
    else
    {
        item.style = cursor.u32();
        item.exStyle = cursor.u32();
    }
    item.x = cursor.s16();
    item.y = cursor.s16();
    item.cx = cursor.s16();
    item.cy = cursor.s16();
    item.id = extended ? cursor.u32() : cursor.u16();
    item.windowClass = read_sz_or_ord(cursor);
    item.title = read_sz_or_ord(cursor);
    // The extended form counts the creation data after the count; the classic
    // form counts its own count word too.
    const WORD count = cursor.u16();
    std::size_t size = count;
    if (!extended && count != 0)
    {
        if (count < 2)
            return false;
        size = count - 2u;
    }
    item.creationData = cursor.bytes(size);
    return cursor.ok();
}

} // namespace

std::optional<DialogTemplate> parse_dialog_template(std::span<const BYTE> data)
{
    ByteCursor cursor(data);
    DialogTemplate dialog;
    WORD itemCount = 0;
    {
        ByteCursor peek(data);
        const WORD version = peek.u16();
        dialog.extended = peek.u16() == kExtendedSignature && peek.ok();
        if (dialog.extended && version != 1)
            return std::nullopt;
    }
    if (dialog.extended)
    {
        cursor.skip(4); // dlgVer, signature
        dialog.helpId = cursor.u32();
        dialog.exStyle = cursor.u32();
        dialog.style = cursor.u32();
    }
    else
    {
        dialog.style = cursor.u32();
        dialog.exStyle = cursor.u32();
    }
    itemCount = cursor.u16();
    dialog.x = cursor.s16();
    dialog.y = cursor.s16();
    dialog.cx = cursor.s16();
    dialog.cy = cursor.s16();
    dialog.menu = read_sz_or_ord(cursor);
    dialog.windowClass = read_sz_or_ord(cursor);
    dialog.title = cursor.sz();
    if (dialog.style & kSetFont)
    {
        dialog.hasFont = true;
        dialog.pointSize = cursor.u16();
        if (dialog.extended)
        {
            dialog.weight = cursor.u16();
            dialog.italic = cursor.u8();
            dialog.charSet = cursor.u8();
        }
        dialog.typeface = cursor.sz();
    }
    if (!cursor.ok())
        return std::nullopt;

    dialog.items.reserve(std::min<std::size_t>(itemCount, cursor.remaining() / kSmallestItem));
    for (WORD i = 0; i < itemCount; ++i)
    {
        DialogItemTemplate item;
        if (!read_item(cursor, dialog.extended, item))
            return std::nullopt;
        dialog.items.push_back(std::move(item));
    }
    return dialog;
}

} // namespace orva::win32
