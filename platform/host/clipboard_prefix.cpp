#include "clipboard_prefix.h"

namespace orva::host
{

bool Utf8Prefix::Add(std::string_view bytes)
{
    if (m_full)
        return false;
    std::size_t kept = 0;
    for (; kept < bytes.size() && !m_full; ++kept)
    {
        const auto byte = static_cast<unsigned char>(bytes[kept]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation belongs to the character already counted
        // A four-byte sequence is a surrogate pair in UTF-16.
        const std::size_t units = byte >= 0xF0 && byte <= 0xF4 ? 2 : 1;
        if (m_units + units > m_limit)
            m_full = true;
        else
            m_units += units;
    }
    if (m_full)
        --kept; // the lead byte that did not fit
    m_text.append(bytes.substr(0, kept));
    return !m_full;
}

std::size_t Utf8Prefix::BytesWanted() const
{
    // Up to three bytes a unit, and the rest of a character cut between
    // pieces, and one more byte to learn that the prefix is full.
    return m_full ? 0 : (m_limit - m_units) * 3 + 4;
}

std::string ClipboardPrefixOf(std::string_view utf8)
{
    Utf8Prefix prefix;
    prefix.Add(utf8.substr(0, prefix.BytesWanted()));
    return prefix.Take();
}

} // namespace orva::host
