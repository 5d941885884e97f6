// A resource or class named either by a 16-bit ordinal or by a UTF-16 string,
// as resource headers and dialog templates store them (sz_Or_Ord).
#pragma once

#include "byte_cursor.h"

#include <string>

namespace orva::kernel
{

struct NameOrOrdinal
{
    enum class Kind
    {
        None,    // a dialog template's empty field (a single 0x0000)
        Ordinal, // 0xFFFF followed by the ordinal
        Name,    // a zero-terminated string
    };
    Kind kind = Kind::None;
    WORD ordinal = 0;
    std::u16string name;

    static NameOrOrdinal OfOrdinal(WORD value) { return {Kind::Ordinal, value, {}}; }
    static NameOrOrdinal OfName(std::u16string text) { return {Kind::Name, 0, std::move(text)}; }

    bool IsOrdinal(WORD value) const { return kind == Kind::Ordinal && ordinal == value; }
    friend bool operator==(const NameOrOrdinal&, const NameOrOrdinal&) = default;
};

// Reads a dialog template's field: 0x0000 is none, 0xFFFF an ordinal, else text.
NameOrOrdinal ReadSzOrOrd(ByteCursor& cursor);

// Reads a resource header's type or name: 0xFFFF an ordinal, else text (which
// may be empty).
NameOrOrdinal ReadNameOrOrdinal(ByteCursor& cursor);

// Resource names compare without regard to ASCII case, as the compiler stores
// them in upper case and FindResource accepts any case.
bool SameResourceName(const NameOrOrdinal& stored, const NameOrOrdinal& wanted);

} // namespace orva::kernel
