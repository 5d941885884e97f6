// Builds small packed DIBs byte by byte for the reader's tests.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace test
{

class Bytes
{
public:
    Bytes& u8(std::uint32_t v)
    {
        m_bytes.push_back(static_cast<BYTE>(v));
        return *this;
    }
    Bytes& u16(std::uint32_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& text(const char16_t* s)
    {
        for (; *s; ++s)
            u16(*s);
        return u16(0);
    }
    Bytes& align4()
    {
        while (m_bytes.size() % 4 != 0)
            u8(0);
        return *this;
    }
    Bytes& append(const std::vector<BYTE>& more)
    {
        m_bytes.insert(m_bytes.end(), more.begin(), more.end());
        return *this;
    }
    std::size_t size() const { return m_bytes.size(); }
    std::vector<BYTE>& get() { return m_bytes; }
    operator std::vector<BYTE>() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};

// A copy of `bytes` with a little-endian value written over `width` bytes at `offset`.
inline std::vector<BYTE> patched(std::vector<BYTE> bytes, std::size_t offset, std::uint32_t value,
                                 int width = 4)
{
    for (int i = 0; i < width; ++i)
        bytes.at(offset + static_cast<std::size_t>(i)) = static_cast<BYTE>(value >> (8 * i));
    return bytes;
}

// A BITMAPINFOHEADER with the given fields and nothing after it.
inline Bytes info_header(std::int32_t width, std::int32_t height, WORD bits, DWORD compression = 0,
                         DWORD colorsUsed = 0, WORD planes = 1)
{
    Bytes b;
    b.u32(40).u32(static_cast<std::uint32_t>(width)).u32(static_cast<std::uint32_t>(height));
    b.u16(planes).u16(bits).u32(compression).u32(0).u32(0).u32(0).u32(colorsUsed).u32(0);
    return b;
}

} // namespace test
