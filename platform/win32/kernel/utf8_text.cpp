/*
 * Converts between UTF-16 and UTF-8 one code point at a time: each direction decodes its input
 * into code points, and AppendUtf8 or AppendUtf16 encodes each one. ToUtf8 joins surrogate pairs
 * and turns a lone surrogate into U+FFFD. FromUtf8 asks RuleFor for each lead byte's sequence
 * length and the narrowed range of its second byte, and writes one U+FFFD for each invalid
 * sequence.
 */
#include "utf8_text.h"

namespace orva::kernel
{

namespace
{

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c)
{
    const auto byte = [&out](char32_t b) { out.push_back(static_cast<char>(b)); };
    if (c < 0x80)
    {
        byte(c);
    }
    else if (c < 0x800)
    {
        byte(0xC0 | (c >> 6));
        // For U+00E9, 0xC0 | 0x03 gives 0xC3 and 0x80 | 0x29 gives 0xA9.
        byte(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
    else
    {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000)
    {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    // For U+1F600, 0xF600 remains after the subtraction, giving 0xD800 + 0x3D = 0xD83D and 0xDC00
    // + 0x200 = 0xDE00.
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// How a UTF-8 sequence starting with `lead` goes on: its length and the range
// its second byte must lie in, which rules out overlong forms, surrogates and
// values past U+10FFFF. Length 0 for a byte that starts nothing.
struct SequenceRule
{
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
};

SequenceRule RuleFor(unsigned char lead)
{
    // 0xC0 and 0xC1 could only encode values below 0x80, so they start nothing.
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2};
    // After 0xE0 a second byte below 0xA0 would be overlong, and after 0xED one above 0x9F would
    // encode a surrogate.
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3};
    // After 0xF0 the second byte must be at least 0x90 to avoid overlong forms, and after 0xF4 at
    // most 0x8F to stay within U+10FFFF.
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4};
    return {};
}

} // namespace

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
        {
            AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
        {
            AppendUtf8(out, kReplacement);
        }
        else
        {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::u16string FromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80)
        {
            out.push_back(lead);
            ++i;
            continue;
        }
        const SequenceRule rule = RuleFor(lead);
        // The mask keeps the lead byte's payload bits: 0x1F for length 2, 0x0F for 3 and 0x07 for
        // 4.
        char32_t c = lead & (0x7F >> rule.length);
        std::size_t taken = 1;
        for (; rule.length != 0 && taken < rule.length && i + taken < text.size(); ++taken)
        {
            const auto next = static_cast<unsigned char>(text[i + taken]);
            const unsigned char low = taken == 1 ? rule.secondLow : 0x80;
            const unsigned char high = taken == 1 ? rule.secondHigh : 0xBF;
            if (next < low || next > high)
                break;
            c = (c << 6) | (next & 0x3F);
        }
        // A broken sequence is replaced once, as far as it was valid, and
        // reading starts again at the byte that broke it.
        if (rule.length == 0 || taken < rule.length)
            c = kReplacement;
        AppendUtf16(out, c);
        // Only the bytes that fitted are counted: for E2 82 41, two bytes become one U+FFFD and
        // reading resumes at 0x41.
        i += taken;
    }
    return out;
}

} // namespace orva::kernel
