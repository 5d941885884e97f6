#include "name_or_ordinal.h"

#include <algorithm>

namespace orva::win32
{

namespace
{
char16_t ascii_upper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
}
} // namespace

NameOrOrdinal read_sz_or_ord(ByteCursor& cursor)
{
    ByteCursor peek = cursor;
    const WORD first = peek.u16();
    if (!peek.ok())
    {
        cursor.fail();
        return {};
    }
    if (first == 0x0000)
    {
        cursor.u16();
        return {};
    }
    return read_name_or_ordinal(cursor);
}

NameOrOrdinal read_name_or_ordinal(ByteCursor& cursor)
{
    ByteCursor peek = cursor;
    if (peek.u16() == 0xFFFF && peek.ok())
    {
        cursor.u16();
        return NameOrOrdinal::of_ordinal(cursor.u16());
    }
    return NameOrOrdinal::of_name(cursor.sz());
}

bool same_resource_name(const NameOrOrdinal& stored, const NameOrOrdinal& wanted)
{
    if (stored.kind != wanted.kind)
        return false;
    if (stored.kind != NameOrOrdinal::Kind::Name)
        return stored.ordinal == wanted.ordinal;
    return std::ranges::equal(stored.name, wanted.name,
                              [](char16_t a, char16_t b)
                              { return ascii_upper(a) == ascii_upper(b); });
}

} // namespace orva::win32
