/*
 * Maps UTF-16 to Windows-1252 and back, one unit at a time. Below U+0100 both encodings agree
 * except for 0x80–0x9F. Only that range goes through kHighControls, which is searched by value
 * when encoding and indexed by byte when decoding.
 */
#include "ansi_text.h"

#include <array>

namespace orva::kernel
{

namespace
{
// Windows-1252 bytes 0x80 ... 0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
} // namespace

std::string ToAnsi(std::u16string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        // Here the code point is already the byte: U+00E9 becomes 0xE9.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        {
            result.push_back(static_cast<char>(c));
            continue;
        }
        char mapped = '?';
        // A linear search: a hit at index k stands for byte 0x80 + k, and a miss leaves '?'.
        for (std::size_t k = 0; k < kHighControls.size(); ++k)
            if (kHighControls[k] != 0 && kHighControls[k] == c)
                mapped = static_cast<char>(0x80 + k);
        // A surrogate pair is one character, and one '?'.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i;
        result.push_back(mapped);
    }
    return result;
}

std::u16string FromAnsi(std::string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (const char byte : text)
    {
        const auto c = static_cast<unsigned char>(byte);
        // An undefined byte keeps its own value, U+0080–U+009F. ToAnsi maps that back to '?', so
        // such bytes do not survive a round trip.
        if (c >= 0x80 && c < 0xA0)
            result.push_back(kHighControls[c - 0x80] != 0 ? kHighControls[c - 0x80] : char16_t(c));
        else
            result.push_back(c);
    }
    return result;
}

} // namespace orva::kernel
