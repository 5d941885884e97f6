/*
 * Reads the two sz_Or_Ord forms from a byte cursor and compares resource names: ordinals exactly,
 * strings without regard to ASCII case.
 */
#include "name_or_ordinal.h"

#include <algorithm>

namespace orva::kernel
{

namespace
{
char16_t AsciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
}
} // namespace

NameOrOrdinal ReadSzOrOrd(ByteCursor& cursor)
{
    // A copy peeks at the first word so the real cursor moves only once the form is known.
    ByteCursor peek = cursor;
    const WORD first = peek.U16();
    if (!peek.Ok())
    {
        cursor.Fail();
        return {};
    }
    if (first == 0x0000)
    {
        cursor.U16();
        return {};
    }
    return ReadNameOrOrdinal(cursor);
}

NameOrOrdinal ReadNameOrOrdinal(ByteCursor& cursor)
{
    ByteCursor peek = cursor;
    if (peek.U16() == 0xFFFF && peek.Ok())
    {
        cursor.U16();
        return NameOrOrdinal::OfOrdinal(cursor.U16());
    }
    return NameOrOrdinal::OfName(cursor.Sz());
}

bool SameResourceName(const NameOrOrdinal& stored, const NameOrOrdinal& wanted)
{
    if (stored.kind != wanted.kind)
        return false;
    if (stored.kind != NameOrOrdinal::Kind::Name)
        return stored.ordinal == wanted.ordinal;
    // Non-ASCII characters must match exactly, and std::equal over both ranges also requires equal
    // lengths.
    return std::equal(stored.name.begin(), stored.name.end(), wanted.name.begin(),
                      wanted.name.end(),
                      [](char16_t a, char16_t b) { return AsciiUpper(a) == AsciiUpper(b); });
}

} // namespace orva::kernel
