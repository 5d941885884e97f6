// Builds small compiled resource files (.res) and resource data for the
// loader's tests.
#pragma once

#include "dib_builder.h"

#include <string>
#include <variant>

namespace test
{

using Id = std::variant<WORD, std::u16string>;

inline void put_id(Bytes& b, const Id& id)
{
    if (const WORD* ordinal = std::get_if<WORD>(&id))
        b.u16(0xFFFF).u16(*ordinal);
    else
        b.text(std::get<std::u16string>(id).c_str());
}

// The 32-byte empty entry every .res file opens with.
inline Bytes res_file_start()
{
    Bytes b;
    b.u32(0).u32(32).u16(0xFFFF).u16(0).u16(0xFFFF).u16(0);
    for (int i = 0; i < 4; ++i)
        b.u32(0);
    return b;
}

inline Bytes& add_resource(Bytes& file, const Id& type, const Id& name,
                           const std::vector<BYTE>& data, WORD language = 0x0409)
{
    Bytes header;
    put_id(header, type);
    put_id(header, name);
    header.align4();
    header.u32(0).u16(0x1030).u16(language).u32(0).u32(0);
    file.u32(static_cast<std::uint32_t>(data.size()))
        .u32(static_cast<std::uint32_t>(8 + header.size()));
    file.append(header).append(data).align4();
    return file;
}

// A string-table block holding `texts` from slot 0 on; the rest are empty.
inline std::vector<BYTE> string_block(const std::vector<std::u16string>& texts)
{
    Bytes b;
    for (std::size_t i = 0; i < 16; ++i)
    {
        const std::u16string text = i < texts.size() ? texts[i] : u"";
        b.u16(static_cast<std::uint32_t>(text.size()));
        for (char16_t c : text)
            b.u16(c);
    }
    return b;
}

} // namespace test
