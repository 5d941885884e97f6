#include "dialog_template.h"

#include <algorithm>

namespace orva::kernel
{

namespace
{

constexpr DWORD kSetFont = 0x40; // DS_SETFONT
constexpr WORD kExtendedSignature = 0xFFFF;
constexpr std::size_t kSmallestItem = 18 + 6; // fixed fields and three empty words

bool ReadItem(ByteCursor& cursor, bool extended, DialogItemTemplate& item)
{
    cursor.Align(4);
    if (extended)
    {
        item.helpId = cursor.U32();
        item.exStyle = cursor.U32();
        item.style = cursor.U32();
    }
    else
    {
        item.style = cursor.U32();
        item.exStyle = cursor.U32();
    }
    item.x = cursor.S16();
    item.y = cursor.S16();
    item.cx = cursor.S16();
    item.cy = cursor.S16();
    item.id = extended ? cursor.U32() : cursor.U16();
    item.windowClass = ReadSzOrOrd(cursor);
    item.title = ReadSzOrOrd(cursor);
    // The extended form counts the creation data after the count; the classic
    // form counts its own count word too.
    const WORD count = cursor.U16();
    std::size_t size = count;
    if (!extended && count != 0)
    {
        if (count < 2)
            return false;
        size = count - 2u;
    }
    item.creationData = cursor.Bytes(size);
    return cursor.Ok();
}

} // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> data)
{
    ByteCursor cursor(data);
    DialogTemplate dialog;
    WORD itemCount = 0;
    {
        ByteCursor peek(data);
        const WORD version = peek.U16();
        dialog.extended = peek.U16() == kExtendedSignature && peek.Ok();
        if (dialog.extended && version != 1)
            return std::nullopt;
    }
    if (dialog.extended)
    {
        cursor.Skip(4); // dlgVer, signature
        dialog.helpId = cursor.U32();
        dialog.exStyle = cursor.U32();
        dialog.style = cursor.U32();
    }
    else
    {
        dialog.style = cursor.U32();
        dialog.exStyle = cursor.U32();
    }
    itemCount = cursor.U16();
    dialog.x = cursor.S16();
    dialog.y = cursor.S16();
    dialog.cx = cursor.S16();
    dialog.cy = cursor.S16();
    dialog.menu = ReadSzOrOrd(cursor);
    dialog.windowClass = ReadSzOrOrd(cursor);
    dialog.title = cursor.Sz();
    if (dialog.style & kSetFont)
    {
        dialog.hasFont = true;
        dialog.pointSize = cursor.U16();
        if (dialog.extended)
        {
            dialog.weight = cursor.U16();
            dialog.italic = cursor.U8();
            dialog.charSet = cursor.U8();
        }
        dialog.typeface = cursor.Sz();
    }
    if (!cursor.Ok())
        return std::nullopt;

    dialog.items.reserve(std::min<std::size_t>(itemCount, cursor.Remaining() / kSmallestItem));
    for (WORD i = 0; i < itemCount; ++i)
    {
        DialogItemTemplate item;
        if (!ReadItem(cursor, dialog.extended, item))
            return std::nullopt;
        dialog.items.push_back(std::move(item));
    }
    return dialog;
}

} // namespace orva::kernel
