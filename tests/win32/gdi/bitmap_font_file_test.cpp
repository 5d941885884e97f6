// The font reader on the fuzz corpus's tiny fonts, whose glyphs are known,
// and on the default face damaged in the ways a broken file is: each is
// refused with its reason, never read past its end.
#include "gdi/bitmap_font_file.h"

#include "test_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using orva::gdi::BitmapGlyph;
using orva::gdi::BitmapStrike;
using orva::gdi::GlyphPixels;
using orva::gdi::ReadBitmapFont;

using Bytes = std::vector<std::uint8_t>;

// A missing or unreadable file gives an empty vector, and each test asserts against that before
// reading.
Bytes FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::array<std::uint32_t, 256> Latin1()
{
    // Maps each byte value from 0x20 up to the code point of the same number; the control range
    // below it stays 0.
    std::array<std::uint32_t, 256> codes{};
    for (std::uint32_t c = 0x20; c < 256; ++c)
        codes[c] = c;
    return codes;
}

std::uint32_t U32At(const Bytes& b, std::size_t at)
{
    // Reads big-endian, as the sfnt format stores numbers; at() throws rather than reading past
    // the end of a cut file.
    return std::uint32_t{b.at(at)} << 24 | std::uint32_t{b.at(at + 1)} << 16 |
           std::uint32_t{b.at(at + 2)} << 8 | b.at(at + 3);
}

void PutU16(Bytes& b, std::size_t at, std::uint16_t value)
{
    b.at(at) = static_cast<std::uint8_t>(value >> 8);
    b.at(at + 1) = static_cast<std::uint8_t>(value);
}

void PutU32(Bytes& b, std::size_t at, std::uint32_t value)
{
    PutU16(b, at, static_cast<std::uint16_t>(value >> 16));
    PutU16(b, at + 2, static_cast<std::uint16_t>(value));
}

// Where a table begins in the file, from its directory.
std::size_t TableAt(const Bytes& b, const char* tag)
{
    // numTables sits at offset 4, and each 16-byte directory record from offset 12 holds the tag,
    // a checksum and, at +8, the table's offset.
    const std::size_t count = std::size_t{b.at(4)} << 8 | b.at(5);
    for (std::size_t i = 0; i < count; ++i)
        if (std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(12 + 16 * i)))
            return U32At(b, 12 + 16 * i + 8);
    // Returning 0 lets the caller go on after the failure is recorded; its edit then lands near
    // the start of the file.
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

// The first index subtable of the first strike.
std::size_t FirstSubtableAt(const Bytes& b)
{
    const std::size_t eblc = TableAt(b, "EBLC");
    // The EBLC header is 8 bytes long, so eblc + 8 is the first size record, whose first field is
    // the offset of its index subtable array from the start of EBLC.
    const std::size_t array = eblc + U32At(b, eblc + 8);
    // Each array entry holds the first and last glyph and then, at +4, the subtable's offset from
    // the start of the array.
    return array + U32At(b, array + 4);
}

std::string Pixels(const Bytes& file, const BitmapGlyph& g)
{
    std::string rows;
    const std::vector<std::uint8_t> pixels = GlyphPixels(file, g);
    // A '|' marks the start of each new row of width pixels, so a glyph 3 wide and 4 rows tall
    // reads as ".#.|#.#|###|#.#".
    for (std::size_t i = 0; i < pixels.size(); ++i)
        rows += std::string(i > 0 && i % static_cast<std::size_t>(g.width) == 0 ? "|" : "") +
                (pixels[i] != 0 ? "#" : ".");
    return rows;
}

struct TinyCase
{
    const char* name;
    const char* file;
};
// Lets gtest print a failing case by its name.
void PrintTo(const TinyCase& c, std::ostream* os)
{
    *os << c.name;
}

class TinyFont : public ::testing::TestWithParam<TinyCase>
{
};

// Both character maps give 'A' glyph 1 (image format 2) and 'B' glyph 2
// (image format 5); any other character is the .notdef box.
TEST_P(TinyFont, GivesEachCharactersGlyph)
{
    const Bytes file =
        FileBytes(std::string(ORVA_FUZZ_CORPUS "/bitmap_font_fuzzer/") + GetParam().file);
    // An empty file means the corpus font was not found, not that the reader failed.
    ASSERT_FALSE(file.empty());
    std::string why;
    const auto strikes = ReadBitmapFont(file, Latin1(), why);
    ASSERT_TRUE(strikes) << why;
    ASSERT_EQ(strikes->size(), 1u);
    const BitmapStrike& s = strikes->front();
    EXPECT_EQ(s.ppem, 5);
    EXPECT_EQ(s.ascent, 4);
    EXPECT_EQ(s.descent, 1);
    const BitmapGlyph& a = s.glyphs['A'];
    EXPECT_EQ(Pixels(file, a), ".#.|#.#|###|#.#");
    EXPECT_EQ(a.advance, 4);
    EXPECT_EQ(a.top, 4);
    const BitmapGlyph& b = s.glyphs['B'];
    EXPECT_EQ(Pixels(file, b), "##|##");
    EXPECT_EQ(b.advance, 3);
    EXPECT_EQ(b.top, 2);
    EXPECT_EQ(Pixels(file, s.glyphs['C']), "###|#.#|###");
    // Both 'C' and code 0 show the .notdef box, a 3 by 3 outline.
    EXPECT_EQ(Pixels(file, s.glyphs[0]), "###|#.#|###");
}

INSTANTIATE_TEST_SUITE_P(, TinyFont,
                         ::testing::Values(TinyCase{"DeltaMap", "delta_map.ttf"},
                                           TinyCase{"GlyphArrayMap", "glyph_array_map.ttf"}),
                         orva::test::TestNameOf<TinyCase>);

struct DamageCase
{
    const char* name;
    void (*damage)(Bytes& file);
    const char* why;
};
void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedFont : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedFont, IsRefusedWithItsReason)
{
    Bytes file = FileBytes(ORVA_FONT_PATH);
    ASSERT_FALSE(file.empty());
    GetParam().damage(file);
    std::string why;
    EXPECT_FALSE(ReadBitmapFont(file, Latin1(), why));
    EXPECT_EQ(why, GetParam().why);
}

// Each case damages a fresh copy of the default face. Cutting 100 bytes into EBDT fails on the
// directory like a shorter cut, because the directory still gives EBDT's full length. In a
// subtable, +2 is the image format and +4 is the image data offset.
INSTANTIATE_TEST_SUITE_P(
    , DamagedFont,
    ::testing::Values(
        DamageCase{"NotAnSfnt", [](Bytes& b) { PutU32(b, 0, 0x12345678); }, "it is not a font"},
        DamageCase{"CutInItsDirectory", [](Bytes& b) { b.resize(40); },
                   "its table directory reaches past its end"},
        DamageCase{"CutInItsBitmaps", [](Bytes& b) { b.resize(TableAt(b, "EBDT") + 100); },
                   "its table directory reaches past its end"},
        DamageCase{"NoUnicodeMap",
                   [](Bytes& b)
                   {
                       const std::size_t cmap = TableAt(b, "cmap");
                       // Sets the platform ID of the first three encoding records, 8 bytes each
                       // after cmap's 4-byte header, to 7, so none of them names a Unicode
                       // platform.
                       for (std::size_t i = 0; i < 3; ++i)
                           PutU16(b, cmap + 4 + 8 * i, 7);
                   },
                   "it has no Unicode character map of format 4"},
        DamageCase{"IndexOfAnotherVersion", [](Bytes& b) { PutU32(b, TableAt(b, "EBLC"), 3); },
                   "its bitmap index is not of version 2"},
        DamageCase{"StrikesOfEightBits",
                   [](Bytes& b)
                   {
                       // Byte 46 of each 48-byte size record is its bit depth; the first three
                       // records get 8.
                       for (std::size_t i = 0; i < 3; ++i)
                           b.at(TableAt(b, "EBLC") + 8 + 48 * i + 46) = 8;
                   },
                   "the font has no bitmap strikes of one bit per pixel"},
        DamageCase{"AnIndexFormatNotRead", [](Bytes& b) { PutU16(b, FirstSubtableAt(b), 3); },
                   "its bitmaps are indexed in a form that is not read (index format 3)"},
        DamageCase{"AnImageFormatNotRead", [](Bytes& b) { PutU16(b, FirstSubtableAt(b) + 2, 1); },
                   "its bitmaps are stored in a form that is not read (image format 1)"},
        DamageCase{"ImagesPastTheirTable",
                   [](Bytes& b) { PutU32(b, FirstSubtableAt(b) + 4, 0xFFFFFF00); },
                   "a glyph's bitmap reaches past its place"},
        DamageCase{"SubtablesPastTheIndex",
                   [](Bytes& b) { PutU32(b, TableAt(b, "EBLC") + 8, 0x7FFFFFFF); },
                   "its bitmap index reaches past its end"}),
    orva::test::TestNameOf<DamageCase>);

// Cut anywhere, the file is refused or read whole: whatever is given decodes
// from inside what is left.
TEST(CutFont, IsRefusedOrReadInsideWhatIsLeft)
{
    const Bytes whole = FileBytes(ORVA_FONT_PATH);
    ASSERT_FALSE(whole.empty());
    // Tries every 97th length starting from 0, which spreads the cuts over the header, the
    // directory and the tables.
    for (std::size_t size = 0; size < whole.size(); size += 97)
    {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        std::string why;
        const auto strikes = ReadBitmapFont(cut, Latin1(), why);
        if (!strikes)
        {
            EXPECT_FALSE(why.empty()) << size;
            continue;
        }
        // Glyph bits are packed without row padding, so an image takes (rows × width + 7) / 8
        // bytes: 4 rows of 3 pixels need 2 bytes, and that image must end within the cut.
        for (const BitmapStrike& s : *strikes)
            for (const BitmapGlyph& g : s.glyphs)
                EXPECT_LE(g.imageOffset + (static_cast<std::size_t>(g.rows) * g.width + 7) / 8,
                          size);
    }
}

} // namespace
