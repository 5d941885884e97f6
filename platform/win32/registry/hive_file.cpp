/*
 * Reads and writes the hive text form. Parser walks the text through NextLine: the header line
 * must come first; blank and ';' lines are skipped; '[' lines choose the current key in a
 * HiveBuilder; any other line must be a value line inside a section. Any failure makes the whole
 * parse nullopt. Writing goes the other way: AppendKey emits one section per key, depth first,
 * building the path in one shared string, and AppendValue picks the quoted, dword or hex form for
 * each value. The escaping helpers come in pairs (AppendQuoted/TakeQuoted,
 * AppendKeyName/DecodeKeyName), so written names read back unchanged.
 */
#include "hive_file.h"

#include "hive_builder.h"

#include <cstdint>
#include <vector>

namespace orva::registry
{
namespace
{

constexpr std::uint32_t kTypeString = 1; // REG_SZ
constexpr std::uint32_t kTypeBinary = 3; // REG_BINARY
constexpr std::uint32_t kTypeDword = 4;  // REG_DWORD
// Hex lists are broken before a line would pass this many characters; AppendValue counts the
// columns.
constexpr std::size_t kWrapColumn = 76;

const char kHexDigits[] = "0123456789abcdef";

// Bytes below space, and DEL, are escaped in quoted text and percent-encoded in section names, so
// a newline or carriage return in a name can never end a line early.
bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

// Accepts either case when reading, though AppendHexByte writes only lowercase; -1 marks a
// non-digit.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string_view TrimLeft(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

std::string_view Trim(std::string_view text)
{
    text = TrimLeft(text);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Exactly `digits` hex digits, the whole of text: the editor writes every byte as two and
// every dword as eight, so a shorter number is a damaged one, never a smaller value.
std::optional<std::uint32_t> ParseHexDigits(std::string_view text, std::size_t digits)
{
    if (text.size() != digits)
        return std::nullopt;
    std::uint32_t number = 0;
    for (char c : text)
    {
        const int digit = HexValue(c);
        if (digit < 0)
            return std::nullopt;
        // Eight digits fill exactly 32 bits, so no digit is shifted out; for example "0000002a"
        // gives 42.
        number = number << 4 | static_cast<std::uint32_t>(digit);
    }
    return number;
}

// A type number of hex(N): 1 to 8 hex digits.
std::optional<std::uint32_t> ParseTypeNumber(std::string_view text)
{
    // At most eight digits, so the value fits in 32 bits: "7" gives 7, and "100000000" is refused.
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    return ParseHexDigits(text, text.size());
}

void AppendHexByte(std::string& out, unsigned char byte)
{
    // Always two lowercase digits, so 0x0a becomes "0a", which is the form ParseHexDigits(…, 2)
    // demands.
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xf];
}

// Reads a quoted string at the start of text, which must begin with '"'; leaves text just
// after the closing quote.
std::optional<std::string> TakeQuoted(std::string_view& text)
{
    std::string out;
    // Index 1 skips the opening quote that the caller has already checked.
    std::size_t i = 1;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '"')
        {
            // Consumes text through the closing quote, so the caller reads on from what follows
            // it.
            text.remove_prefix(i + 1);
            return out;
        }
        if (c != '\\')
        {
            out += c;
            ++i;
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (i + 1 >= text.size())
            return std::nullopt;
        const char escaped = text[i + 1];
        if (escaped == '\\' || escaped == '"')
        {
            out += escaped;
            i += 2;
        }
        else if (escaped == 'x' && i + 3 < text.size() && HexValue(text[i + 2]) >= 0 &&
                 HexValue(text[i + 3]) >= 0)
        {
            // \x needs exactly two hex digits after it, so \x0a gives a newline byte; any other
            // escape fails the whole string.
            out += static_cast<char>(HexValue(text[i + 2]) << 4 | HexValue(text[i + 3]));
            i += 4;
        }
        else
        {
            return std::nullopt;
        }
    }
    return std::nullopt; // no closing quote on this line
}

// The inverse of TakeQuoted: only backslash, quote and control bytes are escaped, and other bytes,
// non-ASCII ones included, go out raw; a tab, for example, becomes \x09.
void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"')
        {
            out += '\\';
            out += c;
        }
        else if (IsControl(byte))
        {
            out += "\\x";
            AppendHexByte(out, byte);
        }
        else
        {
            out += c;
        }
    }
    out += '"';
}

// '[' and ']' would end or confuse a section header; '%' itself must be encoded so that it is not
// read as the start of an escape.
bool NeedsPercent(unsigned char c)
{
    return IsControl(c) || c == '%' || c == '[' || c == ']';
}

// Turns one path component back into a key name. A raw byte that AppendKeyName would have encoded
// is refused rather than taken literally.
std::optional<std::string> DecodeKeyName(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%')
        {
            // '%' needs two characters after it: for "ab%4", i is 2, the size is 4 and 2+2 >= 4,
            // so the name is rejected.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            const auto decoded = static_cast<char>(high << 4 | low);
            // A key name never holds a NUL or the path separator.
            if (decoded == '\0' || decoded == '\\')
                return std::nullopt;
            out += decoded;
            i += 2;
        }
        else if (NeedsPercent(c))
        {
            return std::nullopt;
        }
        else
        {
            out += static_cast<char>(c);
        }
    }
    // An empty component, such as one between two adjacent backslashes or after a trailing one, is
    // refused, as is an overlong name.
    if (out.empty() || out.size() > kMaxKeyNameLength)
        return std::nullopt;
    return out;
}

// Encodes with %HH exactly the bytes that DecodeKeyName refuses when raw; for example "50%" is
// written "50%25".
void AppendKeyName(std::string& out, std::string_view name)
{
    for (char c : name)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (NeedsPercent(byte))
        {
            out += '%';
            AppendHexByte(out, byte);
        }
        else
        {
            out += c;
        }
    }
}

// Reads comma-separated two-digit bytes, with blanks allowed around each. Empty text is an empty
// value, but an empty item, as in "01,,02" or after a trailing comma, fails.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    text = Trim(text);
    if (text.empty())
        return bytes;
    while (true)
    {
        const std::size_t comma = text.find(',');
        const auto number = ParseHexDigits(Trim(text.substr(0, comma)), 2);
        if (!number)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*number));
        if (comma == std::string_view::npos)
            return bytes;
        text.remove_prefix(comma + 1);
    }
}

class Parser
{
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    std::optional<Key> Run()
    {
        // A UTF-8 byte order mark before the header is skipped.
        if (m_text.starts_with("\xef\xbb\xbf"))
            m_text.remove_prefix(3);
        std::string_view line;
        // The first line must be the header itself, apart from surrounding blanks; empty text
        // fails here.
        if (!NextLine(line) || Trim(line) != kHiveHeader)
            return std::nullopt;
        bool in_section = false;
        while (NextLine(line))
        {
            // Only leading blanks are trimmed here; the section and value readers check trailing
            // text themselves.
            const std::string_view content = TrimLeft(line);
            if (content.empty() || content.front() == ';')
                continue;
            if (content.front() == '[')
            {
                if (!ReadSection(content))
                    return std::nullopt;
                in_section = true;
            }
            else if (!in_section || !ReadValue(content))
            {
                // A value line before any section has no key to go into, so it fails the file just
                // as a malformed line does.
                return std::nullopt;
            }
        }
        // Keys named only in sections, with no values, still appear in the tree, because
        // EnterSubkey creates them.
        return m_tree.Finish();
    }

private:
    // Splits on '\n' and drops one trailing '\r', so LF and CRLF files read the same; the last
    // line needs no newline.
    bool NextLine(std::string_view& line)
    {
        if (m_text.empty())
            return false;
        const std::size_t end = m_text.find('\n');
        line = m_text.substr(0, end);
        m_text.remove_prefix(end == std::string_view::npos ? m_text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }

    bool ReadSection(std::string_view content)
    {
        const std::size_t close = content.find(']');
        // A ']' inside a name is written as %5d, so the first ']' ends the header, and nothing but
        // blanks may follow it.
        if (close == std::string_view::npos || !Trim(content.substr(close + 1)).empty())
            return false;
        std::string_view path = content.substr(1, close - 1);
        const std::size_t separator = path.find('\\');
        // The first component must be the root name, in any case; with no backslash, the whole
        // path is compared.
        if (!NamesEqual(path.substr(0, separator), kRootName))
            return false;
        m_tree.EnterRoot();
        if (separator == std::string_view::npos)
            return true;
        path.remove_prefix(separator + 1);
        for (std::size_t depth = 1;; ++depth)
        {
            const std::size_t end = path.find('\\');
            const auto name = DecodeKeyName(path.substr(0, end));
            // depth counts the components below the root; going past kMaxKeyDepth fails the file,
            // which bounds the recursion in Take and AppendKey.
            if (!name || depth > kMaxKeyDepth)
                return false;
            m_tree.EnterSubkey(*name);
            if (end == std::string_view::npos)
                return true;
            path.remove_prefix(end + 1);
        }
    }

    bool ReadValue(std::string_view content)
    {
        // An empty name stands for the default value, written '@'.
        std::string name;
        if (content.front() == '@')
        {
            content.remove_prefix(1);
        }
        else if (content.front() == '"')
        {
            auto quoted = TakeQuoted(content);
            // A value name may not hold a NUL byte, which \x00 could otherwise produce.
            if (!quoted || quoted->size() > kMaxValueNameLength ||
                quoted->find('\0') != std::string::npos)
                return false;
            name = std::move(*quoted);
        }
        else
        {
            return false;
        }
        content = TrimLeft(content);
        if (content.empty() || content.front() != '=')
            return false;
        content = TrimLeft(content.substr(1));

        if (!content.empty() && content.front() == '"')
        {
            // A string is stored with a terminating NUL, so "ab" becomes 61 62 00; anything but
            // blanks after the closing quote fails the line.
            auto text = TakeQuoted(content);
            if (!text || !Trim(content).empty())
                return false;
            std::vector<std::uint8_t> data(text->begin(), text->end());
            data.push_back(0);
            m_tree.SetValue(name, kTypeString, std::move(data));
            return true;
        }
        if (content.starts_with("dword:"))
        {
            // Exactly eight digits follow "dword:", stored little-endian, so dword:0000002a gives
            // 2a 00 00 00.
            const auto number = ParseHexDigits(Trim(content.substr(6)), 8);
            if (!number)
                return false;
            m_tree.SetValue(name, kTypeDword,
                            {static_cast<std::uint8_t>(*number),
                             static_cast<std::uint8_t>(*number >> 8),
                             static_cast<std::uint8_t>(*number >> 16),
                             static_cast<std::uint8_t>(*number >> 24)});
            return true;
        }
        // Plain "hex:" means binary; "hex(N):" carries the type in hex, so hex(7): gives type 7.
        std::uint32_t type = kTypeBinary;
        if (content.starts_with("hex("))
        {
            const std::size_t close = content.find(')');
            if (close == std::string_view::npos)
                return false;
            const auto number = ParseTypeNumber(content.substr(4, close - 4));
            if (!number)
                return false;
            type = *number;
            content.remove_prefix(close + 1);
            if (!content.starts_with(":"))
                return false;
            content.remove_prefix(1);
        }
        else if (content.starts_with("hex:"))
        {
            content.remove_prefix(4);
        }
        else
        {
            return false;
        }
        // A long list goes on over following lines, each but the last ending in a backslash.
        std::string list;
        std::string_view part = Trim(content);
        // Each continued line loses its final backslash and is joined on, so "01,02,\" followed by
        // "03" gives "01,02,03"; a file ending on a backslash fails.
        while (!part.empty() && part.back() == '\\')
        {
            list += part.substr(0, part.size() - 1);
            std::string_view line;
            if (!NextLine(line))
                return false;
            part = Trim(line);
        }
        list += part;
        auto data = ParseHexBytes(list);
        if (!data)
            return false;
        m_tree.SetValue(name, type, std::move(*data));
        return true;
    }

    std::string_view m_text;
    HiveBuilder m_tree;
};

// Only a string whose single NUL is its last byte can go out in quoted form and read back byte for
// byte; other strings are written as hex(1).
bool IsPlainString(const Value& value)
{
    if (value.type != kTypeString || value.data.empty() || value.data.back() != 0)
        return false;
    for (std::size_t i = 0; i + 1 < value.data.size(); ++i)
    {
        if (value.data[i] == 0)
            return false;
    }
    return true;
}

void AppendValue(std::string& out, const Value& value)
{
    // line_start lets the wrap count include the name and '=' already written on this line.
    const std::size_t line_start = out.size();
    if (value.name.empty())
        out += '@';
    else
        AppendQuoted(out, value.name);
    out += '=';

    if (IsPlainString(value))
    {
        AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(value.data.data()),
                                           value.data.size() - 1));
    }
    else if (value.type == kTypeDword && value.data.size() == 4)
    {
        out += "dword:";
        // Bytes are written high first, so 2a 00 00 00 becomes 0000002a, which reverses
        // ReadValue's little-endian split.
        for (std::size_t i = 4; i-- > 0;)
            AppendHexByte(out, value.data[i]);
    }
    else
    {
        if (value.type == kTypeBinary)
        {
            out += "hex:";
        }
        else
        {
            out += "hex(";
            std::string digits;
            std::uint32_t type = value.type;
            // Writes the type in hex without leading zeros, so 7 gives "hex(7):" and 0 gives
            // "hex(0):".
            do
            {
                digits.insert(digits.begin(), kHexDigits[type & 0xf]);
                type >>= 4;
            } while (type != 0);
            out += digits;
            out += "):";
        }
        std::size_t column = out.size() - line_start;
        for (std::size_t i = 0; i < value.data.size(); ++i)
        {
            // A line is wrapped before a byte whose two digits and comma would pass kWrapColumn;
            // the continuation starts with two spaces, so the column restarts at 2.
            if (column + 3 > kWrapColumn)
            {
                out += "\\\n  ";
                column = 2;
            }
            AppendHexByte(out, value.data[i]);
            column += 2;
            // No comma follows the last byte, since ParseHexBytes refuses an empty item.
            if (i + 1 < value.data.size())
            {
                out += ',';
                ++column;
            }
        }
    }
    out += '\n';
}

// path holds the escaped section path of key; each child extends it and it is cut back afterwards,
// so one string serves the whole walk. Every key gets a section, so keys without values survive a
// round trip.
void AppendKey(std::string& out, std::string& path, const Key& key)
{
    out += '[';
    out += path;
    out += "]\n";
    for (const Value& value : key.values)
        AppendValue(out, value);
    out += '\n';
    for (const Key& subkey : key.subkeys)
    {
        const std::size_t length = path.size();
        path += '\\';
        AppendKeyName(path, subkey.name);
        AppendKey(out, path, subkey);
        path.resize(length);
    }
}

} // namespace

std::optional<Key> ParseHive(std::string_view text)
{
    return Parser(text).Run();
}

std::string SerialiseHive(const Key& root)
{
    std::string out(kHiveHeader);
    out += "\n\n";
    std::string path(kRootName);
    AppendKey(out, path, root);
    return out;
}

} // namespace orva::registry
