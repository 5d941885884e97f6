/*
 * Parses the embedded one-bit bitmap strikes of a TrueType file for 256 characters the caller
 * picks. Every field is read through a bounds-checked big-endian view whose failure sticks, so it
 * can be tested once after a batch of reads. ReadBitmapFont finds the cmap, EBLC and EBDT tables
 * and maps each code point to a glyph index through a format 4 subtable. For each one-bit strike,
 * StrikeIndex then locates each glyph's metrics and bits. Any damage or format that is not read
 * refuses the whole font, with the reason in `why`.
 */
#include "bitmap_font_file.h"

#include <cstddef>

namespace orva::gdi
{
namespace
{

// Big-endian reads at offsets into one table; a read past its end marks the
// view failed and yields zero, so a parser checks Ok() once it is done.
class BigEndianView
{
public:
    explicit BigEndianView(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_ok; }
    std::size_t Size() const { return m_bytes.size(); }
    // Written as two comparisons so a huge `at` cannot wrap `at + count`: in a 10-byte table, at 8
    // with count 4 fails because only 2 bytes are left, while at 10 with count 0 passes.
    bool Has(std::size_t at, std::size_t count) const
    {
        return at <= m_bytes.size() && count <= m_bytes.size() - at;
    }

    // A read out of range returns zero through Failed, so callers may keep reading and test Ok()
    // once. S8 reads the same byte as signed, so 0xFF gives -1.
    std::uint8_t U8(std::size_t at) { return Has(at, 1) ? m_bytes[at] : Failed(); }
    int S8(std::size_t at) { return static_cast<std::int8_t>(U8(at)); }
    std::uint16_t U16(std::size_t at)
    {
        return Has(at, 2) ? static_cast<std::uint16_t>(m_bytes[at] << 8 | m_bytes[at + 1])
                          : Failed();
    }
    std::uint32_t U32(std::size_t at)
    {
        return Has(at, 4)
                   ? std::uint32_t{m_bytes[at]} << 24 | std::uint32_t{m_bytes[at + 1]} << 16 |
                         std::uint32_t{m_bytes[at + 2]} << 8 | m_bytes[at + 3]
                   : Failed();
    }

    // The part from `at`, `count` long; empty and failed when it is not all there.
    std::span<const std::uint8_t> Part(std::size_t at, std::size_t count)
    {
        if (!Has(at, count))
        {
            m_ok = false;
            return {};
        }
        return m_bytes.subspan(at, count);
    }

private:
    std::uint8_t Failed()
    {
        m_ok = false;
        return 0;
    }

    // A copy of the view shares the bytes but has its own failure flag, so a failure seen through
    // a copy does not reach the original.
    std::span<const std::uint8_t> m_bytes;
    bool m_ok = true;
};

// Packs a four-letter tag into the value U32 reads for it, with the first letter in the high byte,
// so directory tags compare as integers.
constexpr std::uint32_t Tag(const char (&name)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[3]));
}

struct Tables
{
    std::span<const std::uint8_t> cmap, eblc, ebdt;
    std::size_t ebdtOffset = 0; // in the file, for the glyphs' image offsets
};

std::optional<Tables> ReadDirectory(std::span<const std::uint8_t> file, std::string& why)
{
    BigEndianView v(file);
    const std::uint32_t version = v.U32(0);
    const std::size_t count = v.U16(4);
    if (!v.Ok() || (version != 0x00010000 && version != Tag("true")))
    {
        why = "it is not a font";
        return std::nullopt;
    }
    Tables t;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Directory records are 16 bytes each from offset 12: the tag, a field not read here, the
        // offset and the length. A table listed twice keeps its last record.
        const std::size_t record = 12 + 16 * i;
        const std::uint32_t tag = v.U32(record);
        const std::size_t offset = v.U32(record + 8), length = v.U32(record + 12);
        if (tag == Tag("cmap"))
            t.cmap = v.Part(offset, length);
        else if (tag == Tag("EBLC"))
            t.eblc = v.Part(offset, length);
        else if (tag == Tag("EBDT"))
        {
            t.ebdt = v.Part(offset, length);
            t.ebdtOffset = offset;
        }
    }
    // A table whose offset and length run past the file fails the view through Part, so this one
    // check covers every record.
    if (!v.Ok())
        why = "its table directory reaches past its end";
    else if (t.cmap.empty())
        why = "it has no character map";
    else if (t.eblc.empty() || t.ebdt.empty())
        why = "the font has no bitmap strikes";
    else
        return t;
    return std::nullopt;
}

// A cmap format 4 subtable: code points to glyph indices by segments.
class UnicodeMap
{
public:
    explicit UnicodeMap(BigEndianView cmap, std::size_t at) : m_cmap(cmap), m_at(at)
    {
        m_segments = m_cmap.U16(at + 6) / 2u;
    }

    bool Usable() { return m_cmap.U16(m_at) == 4 && m_segments > 0 && m_cmap.Ok(); }

    std::uint16_t GlyphOf(std::uint32_t code)
    {
        if (code == 0 || code > 0xFFFF)
            return 0;
        // The four parallel arrays follow one another at two bytes per segment. The extra 2 before
        // the start codes skips the pad word after the end codes.
        const std::size_t ends = m_at + 14, starts = ends + 2 * m_segments + 2,
                          deltas = starts + 2 * m_segments, ranges = deltas + 2 * m_segments;
        for (std::size_t i = 0; i < m_segments; ++i)
        {
            // Segments are sorted by end code, so the first whose end reaches `code` is the only
            // candidate. If its start lies above `code`, the code has no glyph.
            if (m_cmap.U16(ends + 2 * i) < code)
                continue;
            const std::uint16_t start = m_cmap.U16(starts + 2 * i);
            if (start > code)
                return 0;
            const std::uint16_t delta = m_cmap.U16(deltas + 2 * i);
            const std::uint16_t range = m_cmap.U16(ranges + 2 * i);
            // With no range offset, the glyph is the code plus delta modulo 65536: code 0x41 with
            // delta 0xFFE3 gives 0x24.
            if (range == 0)
                return static_cast<std::uint16_t>(code + delta);
            // Otherwise the range offset counts bytes from its own slot to the entry for the
            // segment's start. An entry of zero means no glyph, and the delta is added only to
            // nonzero entries.
            const std::uint16_t glyph = m_cmap.U16(ranges + 2 * i + range + 2 * (code - start));
            return glyph == 0 ? 0 : static_cast<std::uint16_t>(glyph + delta);
        }
        return 0;
    }

    // Checked after all lookups, because GlyphOf returns 0 instead of reporting a read past the
    // table.
    bool Ok() const { return m_cmap.Ok(); }

private:
    BigEndianView m_cmap;
    std::size_t m_at;
    std::size_t m_segments = 0;
};

// The Windows Unicode subtable, else the first of the Unicode platform's.
std::optional<UnicodeMap> FindUnicodeMap(std::span<const std::uint8_t> cmap, std::string& why)
{
    BigEndianView v(cmap);
    const std::size_t count = v.U16(2);
    std::optional<UnicodeMap> found;
    for (std::size_t i = 0; i < count && v.Ok(); ++i)
    {
        // Encoding records are 8 bytes each from offset 4: platform, encoding, and the subtable's
        // offset within cmap.
        const std::size_t record = 4 + 8 * i;
        const std::uint16_t platform = v.U16(record), encoding = v.U16(record + 2);
        const bool windowsUnicode = platform == 3 && encoding == 1;
        // A Unicode-platform subtable is taken only while none has been found, so the first usable
        // one is kept. A Windows Unicode one replaces it and ends the search.
        if (!windowsUnicode && (platform != 0 || found))
            continue;
        // The offset is read before the view is copied, so a failed read makes the map unusable
        // and also stops the loop.
        UnicodeMap map(v, v.U32(record + 4));
        if (!map.Usable())
            continue;
        found = map;
        if (windowsUnicode)
            break;
    }
    if (!found)
        why = "it has no Unicode character map of format 4";
    return found;
}

using GlyphIds = std::array<std::uint16_t, 256>;

enum class Lookup
{
    unseen, // in no subtable yet
    found,
    missing, // the strike has no bitmap for the glyph
    failed,
};

// One strike's index (EBLC) over the image data (EBDT).
class StrikeIndex
{
public:
    StrikeIndex(BigEndianView eblc, BigEndianView ebdt, std::size_t ebdtOffset, std::size_t record)
        : m_eblc(eblc), m_ebdt(ebdt), m_ebdtOffset(ebdtOffset)
    {
        m_arrayAt = m_eblc.U32(record);
        m_subtables = m_eblc.U32(record + 8);
    }

    // The glyphs of `ids`, each looked up in the first subtable that covers it,
    // in one pass over the subtables; `found` says which are there.
    bool FindAll(const GlyphIds& ids, std::array<BitmapGlyph, 256>& glyphs,
                 std::array<Lookup, 256>& found, std::string& why)
    {
        found.fill(Lookup::unseen);
        for (std::size_t i = 0; i < m_subtables; ++i)
        {
            const std::size_t entry = m_arrayAt + 8 * i;
            const std::uint16_t first = m_eblc.U16(entry), last = m_eblc.U16(entry + 2);
            const std::size_t subtable = m_arrayAt + m_eblc.U32(entry + 4);
            if (!m_eblc.Ok())
            {
                why = "its bitmap index reaches past its end";
                return false;
            }
            for (std::size_t c = 0; c < ids.size(); ++c)
            {
                // A glyph settled by an earlier subtable is skipped, so the first subtable that
                // covers it wins. The offset passed is the glyph's place within that subtable's
                // range.
                if (found[c] != Lookup::unseen || ids[c] < first || ids[c] > last)
                    continue;
                found[c] = FindIn(subtable, ids[c] - first, glyphs[c], why);
                if (found[c] == Lookup::failed)
                    return false;
            }
        }
        for (Lookup& f : found)
            if (f == Lookup::unseen)
                f = Lookup::missing;
        return true;
    }

private:
    Lookup FindIn(std::size_t subtable, std::size_t nth, BitmapGlyph& out, std::string& why)
    {
        const std::uint16_t indexFormat = m_eblc.U16(subtable);
        const std::uint16_t imageFormat = m_eblc.U16(subtable + 2);
        const std::size_t images = m_eblc.U32(subtable + 4);
        std::uint64_t start = 0, end = 0; // wide, as a damaged offset may wrap a 32-bit size
        std::size_t metrics = 0; // in EBLC for image format 5, else in EBDT before the bits
        // Format 1 keeps one offset per glyph plus one more, so glyph nth runs from offset nth to
        // offset nth+1, relative to the subtable's image data in EBDT.
        if (indexFormat == 1)
        {
            start = std::uint64_t{images} + m_eblc.U32(subtable + 8 + 4 * nth);
            end = std::uint64_t{images} + m_eblc.U32(subtable + 12 + 4 * nth);
        }
        else if (indexFormat == 2)
        {
            // Format 2 gives every glyph the same size, so glyph 3 with size 10 starts 30 bytes
            // in. The shared metrics follow at subtable + 12.
            const std::uint64_t size = m_eblc.U32(subtable + 8);
            start = images + size * nth;
            end = start + size;
            metrics = subtable + 12;
        }
        else
        {
            why = "its bitmaps are indexed in a form that is not read (index format " +
                  std::to_string(indexFormat) + ")";
            return Lookup::failed;
        }
        // An offset beyond EBDT, or an end before its start, refuses the whole font instead of
        // skipping the glyph.
        if (!m_eblc.Ok() || end < start || end > m_ebdt.Size())
            return Damaged(why);
        if (end == start)
            return Lookup::missing;
        // Image format 2 puts five metric bytes before the bits: rows, width, signed left, signed
        // top and advance.
        if (imageFormat == 2)
        {
            const auto at = static_cast<std::size_t>(start);
            out.rows = m_ebdt.U8(at);
            out.width = m_ebdt.U8(at + 1);
            out.left = m_ebdt.S8(at + 2);
            out.top = m_ebdt.S8(at + 3);
            out.advance = m_ebdt.U8(at + 4);
            start += 5;
        }
        else if (imageFormat == 5 && indexFormat == 2)
        {
            out.rows = m_eblc.U8(metrics);
            out.width = m_eblc.U8(metrics + 1);
            out.left = m_eblc.S8(metrics + 2);
            out.top = m_eblc.S8(metrics + 3);
            out.advance = m_eblc.U8(metrics + 4);
        }
        else
        {
            why = "its bitmaps are stored in a form that is not read (image format " +
                  std::to_string(imageFormat) + ")";
            return Lookup::failed;
        }
        const std::uint64_t bytes = (static_cast<std::uint64_t>(out.rows) * out.width + 7) / 8;
        // Checked again after the metric reads. A start past the end catches a format 2 image
        // shorter than its metrics. The bits need ceil(rows x width / 8) bytes, so 12 rows of 7
        // need 11.
        if (!m_eblc.Ok() || !m_ebdt.Ok() || start > end || bytes > end - start)
            return Damaged(why);
        // Stored relative to the file rather than to EBDT, so GlyphPixels can read it from the
        // whole file.
        out.imageOffset = m_ebdtOffset + static_cast<std::size_t>(start);
        return Lookup::found;
    }

    static Lookup Damaged(std::string& why)
    {
        why = "a glyph's bitmap reaches past its place";
        return Lookup::failed;
    }

    BigEndianView m_eblc, m_ebdt;
    std::size_t m_ebdtOffset;
    std::size_t m_arrayAt = 0, m_subtables = 0;
};

// ids[0] is always 0, .notdef, which stands in for any glyph the strike lacks.
bool ReadStrike(StrikeIndex index, const GlyphIds& ids, BitmapStrike& strike, std::string& why)
{
    std::array<Lookup, 256> found{};
    if (!index.FindAll(ids, strike.glyphs, found, why))
        return false;
    // If .notdef itself has no image, missing glyphs become empty, zero-sized ones.
    const BitmapGlyph notdef = found[0] == Lookup::found ? strike.glyphs[0] : BitmapGlyph{};
    for (std::size_t c = 0; c < ids.size(); ++c)
        if (found[c] == Lookup::missing)
            strike.glyphs[c] = notdef;
    return true;
}

} // namespace

std::optional<std::vector<BitmapStrike>>
ReadBitmapFont(std::span<const std::uint8_t> file, const std::array<std::uint32_t, 256>& codePoints,
               std::string& why)
{
    const std::optional<Tables> tables = ReadDirectory(file, why);
    if (!tables)
        return std::nullopt;
    std::optional<UnicodeMap> map = FindUnicodeMap(tables->cmap, why);
    if (!map)
        return std::nullopt;
    GlyphIds ids{};
    for (std::size_t c = 0; c < ids.size(); ++c)
        ids[c] = c == 0 ? 0 : map->GlyphOf(codePoints[c]);
    if (!map->Ok())
    {
        why = "its character map reaches past its end";
        return std::nullopt;
    }
    BigEndianView eblc(tables->eblc);
    const BigEndianView ebdt(tables->ebdt);
    const std::uint32_t version = eblc.U32(0);
    const std::size_t sizes = eblc.U32(4);
    if (!eblc.Ok() || version != 0x00020000)
    {
        why = "its bitmap index is not of version 2";
        return std::nullopt;
    }
    std::vector<BitmapStrike> strikes;
    for (std::size_t i = 0; i < sizes; ++i)
    {
        // Strike records are 48 bytes each from offset 8. A record past the end of EBLC refuses
        // the font instead of keeping the strikes read so far.
        const std::size_t record = 8 + 48 * i;
        const int bitDepth = eblc.U8(record + 46);
        if (!eblc.Ok())
        {
            why = "its bitmap index reaches past its end";
            return std::nullopt;
        }
        if (bitDepth != 1)
            continue;
        BitmapStrike strike;
        strike.ppem = eblc.U8(record + 45);
        strike.ascent = eblc.S8(record + 16);
        const int descender = eblc.S8(record + 17);
        // Fonts write the depth below the baseline with either sign.
        strike.descent = descender < 0 ? -descender : descender;
        if (!ReadStrike(StrikeIndex(eblc, ebdt, tables->ebdtOffset, record), ids, strike, why))
            return std::nullopt;
        strikes.push_back(strike);
    }
    if (strikes.empty())
    {
        why = "the font has no bitmap strikes of one bit per pixel";
        return std::nullopt;
    }
    return strikes;
}

std::vector<std::uint8_t> GlyphPixels(std::span<const std::uint8_t> file, const BitmapGlyph& glyph)
{
    // Bits run on from row to row with no padding, high bit first: pixel 9 is in byte 1 under mask
    // 0x40.
    const std::size_t count = static_cast<std::size_t>(glyph.rows) * glyph.width;
    std::vector<std::uint8_t> pixels(count);
    // Nothing is bounds-checked here. The glyph must come from ReadBitmapFont for this same file,
    // which checked that its bits lie inside EBDT.
    const std::uint8_t* image = file.data() + glyph.imageOffset;
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = (image[i / 8] >> (7 - i % 8)) & 1;
    return pixels;
}

} // namespace orva::gdi
