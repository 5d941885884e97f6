/*
 * Converts clipboard text between global memory blocks in CF_TEXT, CF_OEMTEXT or CF_UNICODETEXT
 * and UTF-16 strings, and between Windows text and the desktop's UTF-8. ReadTextBlock decodes a
 * block up to its terminator, and MakeTextBlock encodes into a new zero-filled block. LockedBlock
 * keeps each block locked for exactly one scope. FromDesktopText and ToDesktopText translate line
 * endings between bare LF and CRLF.
 */
#include "user/core/clipboard_text.h"

#include "kernel/ansi_text.h"
#include "kernel/oem_text.h"
#include "kernel/utf8_text.h"
#include "kernel/winbase.h"

#include <cstring>
#include <span>

namespace orva::user
{

namespace
{

// Unlocks a block locked for one scope.
class LockedBlock
{
public:
    // The block is locked at construction. A null from GlobalLock leaves nothing to unlock.
    explicit LockedBlock(HGLOBAL block) : m_block(block), m_bytes(GlobalLock(block)) {}
    ~LockedBlock()
    {
        if (m_bytes != nullptr)
            GlobalUnlock(m_block);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    std::byte* Bytes() const { return static_cast<std::byte*>(m_bytes); }

private:
    HGLOBAL m_block;
    void* m_bytes;
};

std::u16string DecodeUtf16Le(std::span<const std::byte> bytes)
{
    std::u16string text;
    // Bytes are read in little-endian pairs, stopping at the first zero unit, and a trailing odd
    // byte is ignored. For example, 41 00 42 00 00 00 decodes to "AB".
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        const auto unit = static_cast<char16_t>(std::to_integer<unsigned>(bytes[i]) |
                                                std::to_integer<unsigned>(bytes[i + 1]) << 8);
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

std::string EncodeUtf16Le(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text)
    {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::string_view UpToNul(std::span<const std::byte> bytes)
{
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // With no NUL, find returns npos and the whole block is kept.
    return all.substr(0, all.find('\0'));
}

} // namespace

bool IsTextFormat(UINT format)
{
    return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT;
}

std::optional<std::u16string> ReadTextBlock(HGLOBAL block, UINT format)
{
    if (GlobalFlags(block) == GMEM_INVALID_HANDLE)
        return std::nullopt;
    const SIZE_T size = GlobalSize(block);
    // A zero-size block reads as empty text rather than as a failure.
    if (size == 0)
        return std::u16string(); // discarded: no characters
    const LockedBlock locked(block);
    if (locked.Bytes() == nullptr)
        return std::nullopt;
    const std::span<const std::byte> bytes(locked.Bytes(), size);
    if (format == CF_UNICODETEXT)
        return DecodeUtf16Le(bytes);
    return format == CF_OEMTEXT ? kernel::FromOem(UpToNul(bytes))
                                : kernel::FromAnsi(UpToNul(bytes));
}

HGLOBAL MakeTextBlock(std::u16string_view text, UINT format)
{
    const std::string encoded = format == CF_UNICODETEXT ? EncodeUtf16Le(text)
                                : format == CF_OEMTEXT   ? kernel::ToOem(text)
                                                         : kernel::ToAnsi(text);
    // GMEM_ZEROINIT supplies the terminator, so only the encoded bytes are copied. For example,
    // "Hi" as CF_UNICODETEXT takes 4 + 2 = 6 bytes.
    const std::size_t nul = format == CF_UNICODETEXT ? 2 : 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, encoded.size() + nul);
    if (block == nullptr)
        return nullptr;
    const LockedBlock locked(block);
    std::memcpy(locked.Bytes(), encoded.data(), encoded.size());
    return block;
}

std::u16string FromDesktopText(std::string_view utf8)
{
    // The text is cut at any NUL, and a CR is inserted before each LF that lacks one. For example,
    // "a\nb\r\nc" becomes "a\r\nb\r\nc".
    const std::u16string lines = kernel::FromUtf8(utf8.substr(0, utf8.find('\0')));
    std::u16string text;
    text.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        if (lines[i] == u'\n' && (i == 0 || lines[i - 1] != u'\r'))
            text.push_back(u'\r');
        text.push_back(lines[i]);
    }
    return text;
}

std::string ToDesktopText(std::u16string_view text)
{
    std::u16string lines;
    lines.reserve(text.size());
    // A CR is dropped only when an LF follows it, so a lone CR survives. For example, "a\r\nb\rc"
    // becomes "a\nb\rc".
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))
            lines.push_back(text[i]);
    return kernel::ToUtf8(lines);
}

} // namespace orva::user
