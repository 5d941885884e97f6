// Latin-1 and UTF-8: each Latin-1 byte is the code point of its value.
#include "latin1_text.h"

namespace orva::host
{

// A sequence cut off at the end still moves i past the size, which ends the loop.
std::string Latin1FromUtf8(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();)
    {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The sequence length comes from the lead byte's top bits: below 0x80 one byte, 110xxxxx
        // two, 1110xxxx three, anything else four; only the first two can land in Latin-1.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
        if (length == 1)
            out += static_cast<char>(lead);
        else if (length == 2 && i + 1 < utf8.size())
        {
            // For example C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            const unsigned c =
                ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            out += c < 0x100 ? static_cast<char>(c) : '?';
        }
        else
            out += '?';
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string Utf8FromLatin1(std::string_view latin1)
{
    std::string out;
    for (const char c : latin1)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c;
        else
        {
            // Each byte from 0x80 up becomes 110000xx 10xxxxxx, so 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

} // namespace orva::host
