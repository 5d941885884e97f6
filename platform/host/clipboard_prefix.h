// How much of another program's clipboard text the window system keeps, and
// the UTF-8 scan that keeps it while the text arrives.
//
// A paste uses the start of a text: the calculator's word holds 32 letters.
// Unicode's stream-safe form (UAX #15) lets at most 30 combining marks follow
// a character, so a letter with all its marks is at most 31 UTF-16 units, and
// 32 of them with a separator each fit in 1,024; the 4,096 kept leave room
// for runs of spaces, punctuation and marks beyond that. A text larger than
// kClipboardTextLimit bytes is not read at all: the clipboard then holds no
// text for the program, as when its owner does not answer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orva::host
{

inline constexpr std::size_t kClipboardUnitsKept = 4096;
inline constexpr std::size_t kClipboardTextLimit = std::size_t{64} << 20; // 64 MiB

// Collects the first `units` UTF-16 units' worth of UTF-8 given in pieces of
// any size, cut between characters: a character split across two pieces is
// kept whole or not at all. Bytes that are no UTF-8 are kept as they come,
// one unit each, for the converter that reads the text to judge.
class Utf8Prefix
{
public:
    explicit Utf8Prefix(std::size_t units = kClipboardUnitsKept) : m_limit(units) {}

    // Takes what still fits of `bytes`; false once the prefix is full.
    bool Add(std::string_view bytes);
    bool Full() const { return m_full; }
    // How many more bytes could still be kept: what to fetch of the next piece.
    std::size_t BytesWanted() const;
    const std::string& Text() const { return m_text; }
    std::string Take() { return std::move(m_text); }

private:
    std::size_t m_limit;
    std::size_t m_units = 0;
    bool m_full = false;
    std::string m_text;
};

// The first kClipboardUnitsKept units of a whole text.
std::string ClipboardPrefixOf(std::string_view utf8);

} // namespace orva::host
