#include "dialog_template.h"

#include <algorithm>

namespace orva::kernel
{

namespace
{

constexpr DWORD kSetFont = 0x40; // DS_SETFONT
constexpr WORD kExtendedSignature = 0xFFFF;
constexpr std::size_t kSmallestItem = 18 + 6; // fixed fields and three empty words

// The extended form opens with its version, which must be 1, and the signature.
bool ReadForm(std::span<const BYTE> data, DialogTemplate& dialog)
{
    ByteCursor peek(data);
    const WORD version = peek.U16();
    dialog.extended = peek.U16() == kExtendedSignature && peek.Ok();
    return !dialog.extended || version == 1;
}

// The dialog and each item keep their styles in the same order: the extended
// form's help id, extended style and style, or the classic style and extended
// style.
template <class Part> void ReadStyles(ByteCursor& cursor, bool extended, Part& part)
{
    if (extended)
    {
        part.helpId = cursor.U32();
        part.exStyle = cursor.U32();
        part.style = cursor.U32();
    }
    else
    {
        part.style = cursor.U32();
        part.exStyle = cursor.U32();
    }
}

template <class Part> void ReadPlace(ByteCursor& cursor, Part& part)
{
    part.x = cursor.S16();
    part.y = cursor.S16();
    part.cx = cursor.S16();
    part.cy = cursor.S16();
}

// DLGTEMPLATEEX or DLGTEMPLATE and the menu, class and title after it; the
// number of items it announces.
WORD ReadHeader(ByteCursor& cursor, DialogTemplate& dialog)
{
    if (dialog.extended)
        cursor.Skip(4); // dlgVer, signature
    ReadStyles(cursor, dialog.extended, dialog);
    const WORD itemCount = cursor.U16();
    ReadPlace(cursor, dialog);
    dialog.menu = ReadSzOrOrd(cursor);
    dialog.windowClass = ReadSzOrOrd(cursor);
    dialog.title = cursor.Sz();
    return itemCount;
}

// With DS_SETFONT: the point size, the extended form's weight, italic flag and
// character set, then the typeface.
void ReadFont(ByteCursor& cursor, DialogTemplate& dialog)
{
    if ((dialog.style & kSetFont) == 0)
        return;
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

bool ReadItem(ByteCursor& cursor, bool extended, DialogItemTemplate& item)
{
    cursor.Align(4);
    ReadStyles(cursor, extended, item);
    ReadPlace(cursor, item);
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

bool ReadItems(ByteCursor& cursor, WORD itemCount, DialogTemplate& dialog)
{
    dialog.items.reserve(std::min<std::size_t>(itemCount, cursor.Remaining() / kSmallestItem));
    for (WORD i = 0; i < itemCount; ++i)
    {
        DialogItemTemplate item;
        if (!ReadItem(cursor, dialog.extended, item))
            return false;
        dialog.items.push_back(std::move(item));
    }
    return true;
}

} // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> data)
{
    DialogTemplate dialog;
    if (!ReadForm(data, dialog))
        return std::nullopt;
    ByteCursor cursor(data);
    const WORD itemCount = ReadHeader(cursor, dialog);
    ReadFont(cursor, dialog);
    if (!cursor.Ok() || !ReadItems(cursor, itemCount, dialog))
        return std::nullopt;
    return dialog;
}

} // namespace orva::kernel
