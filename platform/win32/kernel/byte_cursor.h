// A bounds-checked little-endian reader over resource bytes, the one place
// where the resource parsers touch raw memory. Any read past the end marks the
// cursor failed and yields zeros; parsers check Ok() once they are done.
#pragma once

#include "../windef.h"

#include <cstring>
#include <span>
#include <string>

namespace orva::kernel
{

class ByteCursor
{
public:
    explicit ByteCursor(std::span<const BYTE> data, std::size_t offset = 0)
        : m_data(data), m_offset(offset), m_ok(offset <= data.size())
    {
    }

    bool Ok() const { return m_ok; }
    std::size_t Offset() const { return m_offset; }
    std::size_t Remaining() const { return m_ok ? m_data.size() - m_offset : 0; }
    void Fail() { m_ok = false; }

    BYTE U8() { return static_cast<BYTE>(Take<1>()); }
    WORD U16() { return static_cast<WORD>(Take<2>()); }
    DWORD U32() { return static_cast<DWORD>(Take<4>()); }
    short S16() { return static_cast<short>(U16()); }
    LONG S32() { return static_cast<LONG>(U32()); }

    std::span<const BYTE> Bytes(std::size_t count)
    {
        if (!m_ok || count > Remaining())
        {
            m_ok = false;
            return {};
        }
        auto result = m_data.subspan(m_offset, count);
        m_offset += count;
        return result;
    }

    void Skip(std::size_t count) { Bytes(count); }

    // Aligns to a multiple of `alignment` counted from the start of the data;
    // padding missing at the very end is tolerated by callers that stop there.
    void Align(std::size_t alignment)
    {
        const std::size_t rest = m_offset % alignment;
        if (rest != 0)
            Skip(alignment - rest);
    }

    // A zero-terminated UTF-16 string; a missing terminator fails the cursor.
    std::u16string Sz()
    {
        std::u16string text;
        while (m_ok)
        {
            const WORD unit = U16();
            if (!m_ok || unit == 0)
                break;
            text.push_back(static_cast<char16_t>(unit));
        }
        return text;
    }

private:
    template <std::size_t N> DWORD Take()
    {
        if (!m_ok || N > Remaining())
        {
            m_ok = false;
            return 0;
        }
        DWORD value = 0;
        for (std::size_t i = 0; i < N; ++i)
            value |= static_cast<DWORD>(m_data[m_offset + i]) << (8 * i);
        m_offset += N;
        return value;
    }

    std::span<const BYTE> m_data;
    std::size_t m_offset;
    bool m_ok;
};

} // namespace orva::kernel
