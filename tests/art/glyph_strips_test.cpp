// The built glyph strips read back: format, layout of every cell, colours.
#include "dib_file_reader.h"
#include "text_art.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>

namespace
{

using art_test::Bmp;
using art_test::Rgb;

// The strips hold kCells cells side by side, each kCell pixels square, so a strip is 30 × 30 = 900
// columns wide and 30 rows high. Cell n takes columns n*30 through n*30+29.
constexpr int kCells = 30;
constexpr int kCell = 30;
// The background the art file's key gives the symbol '.'; a test of the
// program holds it to the colour the program paints with.
std::optional<Rgb> ArtBackground()
{
    // The art file's first image is searched for the key '.'. As the text-art tests show, FindKey
    // falls back to the file's common keys. Only a value of exactly "#RRGGBB" is accepted, and
    // anything else gives nullopt. For example, "#A9B4BA" parses to 0xA9B4BA, which gives r 0xA9,
    // g 0xB4 and b 0xBA.
    const std::vector<std::uint8_t> bytes = art_test::read_file(ORVA_GLYPH_ART);
    std::string error;
    const auto art = orva::tools::ParseTextArt(std::string(bytes.begin(), bytes.end()), error);
    const orva::tools::ArtKey* key =
        art && !art->images.empty() ? art->images.front().FindKey('.') : nullptr;
    if (key == nullptr || key->value.size() != 7 || key->value[0] != '#')
        return std::nullopt;
    const unsigned long rgb = std::stoul(key->value.substr(1), nullptr, 16);
    return Rgb{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
               static_cast<std::uint8_t>(rgb)};
}

// Both values are computed once, at static initialisation. When the art file names no background,
// every pixel comparison falls back to a default-constructed Rgb, and ArtFileNamesTheBackground
// reports the cause.
const std::optional<Rgb> kArtBackground = ArtBackground();
const Rgb kBackground = kArtBackground.value_or(Rgb{});
constexpr Rgb kBlack{0, 0, 0};

// Each file is read once and cached by name in a function-local map, and later tests get the same
// Bmp. A file that fails to read is cached as an empty Bmp, which is why tests check top_down
// before reading pixels. The returned reference stays valid because inserting into a std::map
// never moves existing entries.
const Bmp& strip(const char* name)
{
    static std::map<std::string, Bmp> loaded;
    auto it = loaded.find(name);
    if (it == loaded.end())
    {
        auto bmp = art_test::read_bmp8(art_test::read_file(std::string(ORVA_ART_DIR) + "/" + name));
        it = loaded.emplace(name, bmp.value_or(Bmp{})).first;
    }
    return it->second;
}

const Bmp& color_strip()
{
    return strip("glyphs_color.bmp");
}
const Bmp& mono_strip()
{
    return strip("glyphs_mono.bmp");
}

// Cell-relative coordinates become strip coordinates. For example, cell 19 at x 5 reads strip
// column 19*30+5 = 575. y counts rows from the cell's top, which is how the extents table reads
// them.
Rgb pixel(const Bmp& bmp, int cell, int x, int y)
{
    return bmp.color(cell * kCell + x, y);
}

// The box starts inverted. A cell with no ink keeps bottom at -1 and left at kCell, and the first
// ink pixel sets all four sides.
struct Box
{
    int top = kCell, bottom = -1, left = kCell, right = -1;
};

// Every one of the cell's 900 pixels is scanned. Any pixel that differs from the background counts
// as ink, whatever its colour.
Box ink_box(const Bmp& bmp, int cell)
{
    Box box;
    for (int y = 0; y < kCell; ++y)
    {
        for (int x = 0; x < kCell; ++x)
        {
            if (pixel(bmp, cell, x, y) != kBackground)
            {
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
            }
        }
    }
    return box;
}

class BothStrips : public ::testing::TestWithParam<const char*>
{
};

// The file is read afresh rather than through strip(), so a read failure shows up as has_value()
// being false.
TEST_P(BothStrips, Are900By30EightBitUncompressedBottomUpWith256Colors)
{
    auto bmp =
        art_test::read_bmp8(art_test::read_file(std::string(ORVA_ART_DIR) + "/" + GetParam()));
    ASSERT_TRUE(bmp.has_value());
    EXPECT_EQ(bmp->info.width, 900);
    EXPECT_EQ(bmp->info.height, 30); // positive: bottom-up
    EXPECT_EQ(bmp->info.planes, 1);
    EXPECT_EQ(bmp->info.bit_count, 8);
    EXPECT_EQ(bmp->info.compression, 0u); // BI_RGB
    EXPECT_EQ(bmp->palette.size(), 256u);
    // 14 bytes of file header, 40 of info header and 256 four-byte palette entries put the pixels
    // at byte 1078.
    EXPECT_EQ(bmp->bits_offset, 14u + 40u + 256u * 4u);
}

TEST_P(BothStrips, StoreTheBottomRowFirst)
{
    const Bmp& bmp = strip(GetParam());
    // stored_rows is kept in file order, so a bottom-up file stores the picture's last row first.
    ASSERT_EQ(bmp.stored_rows.size(), 30u);
    // Qoph's leg reaches the cell's last row; nothing touches its first.
    auto ink_in = [&](const std::vector<std::uint8_t>& row, int cell)
    {
        for (int x = 0; x < kCell; ++x)
        {
            // Only columns 570..599 are examined, which is cell 19, Qoph. Each stored byte is a
            // palette index, turned into a colour before the comparison.
            if (bmp.palette[row[static_cast<std::size_t>(19 * kCell + x)]] != kBackground)
                return true;
        }
        (void)cell;
        return false;
    };
    // The first stored row is cell row 29, where Qoph's extent ends. The last stored row is row 0,
    // above every extent in the table, since the topmost starts at row 1.
    EXPECT_TRUE(ink_in(bmp.stored_rows.front(), 19));
    EXPECT_FALSE(ink_in(bmp.stored_rows.back(), 19));
}

TEST_P(BothStrips, LeaveCellZeroBlank)
{
    const Bmp& bmp = strip(GetParam());
    ASSERT_FALSE(bmp.top_down.empty());
    Box box = ink_box(bmp, 0);
    // An empty cell keeps bottom at -1. Otherwise the message reports the topmost ink row and the
    // leftmost ink column.
    EXPECT_EQ(box.bottom, -1) << "ink at row " << box.top << ", column " << box.left;
}

INSTANTIATE_TEST_SUITE_P(Glyphs, BothStrips,
                         ::testing::Values("glyphs_color.bmp", "glyphs_mono.bmp"),
                         [](const ::testing::TestParamInfo<const char*>& file)
                         { return orva::test::CamelCaseName(file.param); });

TEST(GlyphStrips, ArtFileNamesTheBackground)
{
    EXPECT_TRUE(kArtBackground.has_value()) << "no key '.' #RRGGBB in " << ORVA_GLYPH_ART;
}

TEST(GlyphStrips, ShareOnePalette)
{
    ASSERT_EQ(color_strip().palette.size(), 256u);
    // The comparison covers all 256 entries in order, so an index means the same colour in both
    // strips.
    EXPECT_EQ(color_strip().palette, mono_strip().palette);
}

TEST(GlyphStrips, HaveTheSameInkPixelForPixel)
{
    const Bmp& color = color_strip();
    const Bmp& mono = mono_strip();
    ASSERT_FALSE(color.top_down.empty());
    ASSERT_FALSE(mono.top_down.empty());
    for (int y = 0; y < kCell; ++y)
    {
        for (int x = 0; x < kCells * kCell; ++x)
        {
            // Only whether a pixel is ink is compared, not its colour, so the black strip's ink
            // must cover exactly the colour strip's ink. ASSERT stops at the first difference
            // instead of reporting up to 27000 of them.
            ASSERT_EQ(color.color(x, y) == kBackground, mono.color(x, y) == kBackground)
                << "cell " << x / kCell << ", column " << x % kCell << ", row " << y;
        }
    }
}

TEST(GlyphStrips, DrawAllInkOfTheBlackStripBlack)
{
    const Bmp& mono = mono_strip();
    ASSERT_FALSE(mono.top_down.empty());
    for (int y = 0; y < kCell; ++y)
    {
        for (int x = 0; x < kCells * kCell; ++x)
        {
            Rgb c = mono.color(x, y);
            // The black strip may hold only two colours, the background and black.
            ASSERT_TRUE(c == kBackground || c == kBlack)
                << "cell " << x / kCell << ", column " << x % kCell << ", row " << y;
        }
    }
}

// Rows are exact; columns give the room the ink must stay in, exact where the
// arrow has to span it.
struct Extent
{
    // cell is the strip's cell index. The other four fields are inclusive pixel bounds within the
    // cell, in the same terms as Box.
    int cell, top, bottom, left, right;
    // When false, left and right are only limits: the ink's leftmost column must be at or right of
    // left, and its rightmost at or left of right.
    bool exact_columns;
};

// Used by gtest to print a parameter in failure messages instead of raw bytes.
void PrintTo(const Extent& e, std::ostream* out)
{
    *out << "cell " << e.cell << ": rows " << e.top << ".." << e.bottom << ", columns " << e.left
         << ".." << e.right;
}

class CellInk : public ::testing::TestWithParam<Extent>
{
};

TEST_P(CellInk, KeepsToItsRowsAndColumns)
{
    const Extent want = GetParam();
    Box box = ink_box(color_strip(), want.cell);
    // Rows are compared exactly, so a blank cell fails here even though its inverted columns would
    // pass the bounds checks below.
    EXPECT_EQ(box.top, want.top);
    EXPECT_EQ(box.bottom, want.bottom);
    if (want.exact_columns)
    {
        EXPECT_EQ(box.left, want.left);
        EXPECT_EQ(box.right, want.right);
    }
    else
    {
        EXPECT_GE(box.left, want.left);
        EXPECT_LE(box.right, want.right);
    }
}

// Cells 1 to 22 start from rows 3..21 and columns 7..22. A cell's entry sits at index cell-1, so
// the overrides below index by cell-1. Cells 23 to 29 must be appended in order after index 21.
std::vector<Extent> extents()
{
    std::vector<Extent> table;
    for (int cell = 1; cell <= 22; ++cell)
        table.push_back({cell, 3, 21, 7, 22, false});
    // table[9] is cell 10.
    table[10 - 1].bottom = 12;                  // Yod
    table[12 - 1].bottom = 27;                  // Lamed
    table[19 - 1].bottom = 29;                  // Qoph
    table.push_back({23, 5, 21, 5, 27, true});  // the delete arrow
    table.push_back({24, 4, 29, 7, 22, false}); // final Kaph
    table.push_back({25, 4, 21, 7, 22, false}); // final Mem
    table.push_back({26, 4, 29, 7, 22, false}); // final Nun
    table.push_back({27, 4, 29, 7, 22, false}); // final Peh
    table.push_back({28, 3, 29, 7, 22, false}); // final Tzaddi
    table.push_back({29, 1, 22, 5, 22, false}); // thousand-Aleph
    return table;
}

// Cases are named from their cell, such as "cell1" through "cell29".
INSTANTIATE_TEST_SUITE_P(Glyphs, CellInk, ::testing::ValuesIn(extents()),
                         [](const auto& param_info)
                         { return "cell" + std::to_string(param_info.param.cell); });

TEST(GlyphStrips, ThousandAlephIsLargerAndHeavierThanAleph)
{
    auto count = [](int cell)
    {
        int n = 0;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                n += pixel(color_strip(), cell, x, y) != kBackground;
        return n;
    };
    Box aleph = ink_box(color_strip(), 1);
    Box thousand = ink_box(color_strip(), 29);
    EXPECT_GT(thousand.right - thousand.left, aleph.right - aleph.left);
    // Integer arithmetic sets the bar at a quarter more ink. If Aleph has 80 ink pixels, 80*5/4 =
    // 100, so the thousand-Aleph needs at least 101.
    EXPECT_GT(count(29), count(1) * 5 / 4);
}

TEST(GlyphStrips, ShowEveryWordableCellWholeInTheWordStripSlice)
{
    for (int cell = 0; cell < kCells; ++cell)
    {
        // Cell 23's arrow spans columns 5..27 according to its extent, so it is left out. Blank
        // cell 0 passes trivially.
        if (cell == 23) // the delete key never stands in a word
            continue;
        for (int y = 0; y < kCell; ++y)
        {
            for (int x = 0; x < kCell; ++x)
            {
                // Columns 4 through 23, inclusive, are the 20 columns where ink may stand.
                if (x >= 4 && x <= 23)
                    continue;
                EXPECT_EQ(pixel(color_strip(), cell, x, y), kBackground)
                    << "cell " << cell << " has ink outside columns 4..23 at column " << x
                    << ", row " << y;
            }
        }
    }
}

// Every cell with a single ink colour uses that colour and nothing else.
TEST(GlyphStrips, InkEachCellOfTheColorStripInItsColor)
{
    const std::map<int, std::uint32_t> ink = {
        {1, 0xFFFFB3},  {2, 0xFFFF00},  {3, 0x0004F9},  {4, 0x0A9C00},  {5, 0xFF0000},
        {6, 0xFE3D00},  {7, 0xFF6104},  {8, 0xFCC150},  {10, 0xC4FF50}, {11, 0x7F2469},
        {12, 0x0A9C00}, {13, 0x0004F9}, {14, 0x2AFDD1}, {15, 0x0004F9}, {17, 0xFF0000},
        {18, 0x7F2469}, {19, 0xA82769}, {20, 0xFF6104}, {21, 0xFF0000}, {22, 0x882DCD},
        {23, 0x663C00}, {24, 0x7F2469}, {25, 0x0004F9}, {26, 0x2AFDD1}, {27, 0xFF0000},
        {28, 0x7F2469}, {29, 0xFFFFB3},
    };
    for (auto [cell, color] : ink)
    {
        std::set<std::uint32_t> seen;
        for (int y = 0; y < kCell; ++y)
        {
            for (int x = 0; x < kCell; ++x)
            {
                Rgb c = pixel(color_strip(), cell, x, y);
                if (c != kBackground)
                    seen.insert(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
            }
        }
        // The set must hold exactly the expected colour. A cell with no ink gives an empty set and
        // fails too.
        EXPECT_EQ(seen, std::set<std::uint32_t>{color}) << "cell " << cell;
    }
}

// The result counts pixels per ink colour, keyed by packed 0xRRGGBB. Background pixels are not
// counted.
std::map<std::uint32_t, int> color_counts(int cell)
{
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < kCell; ++y)
    {
        for (int x = 0; x < kCell; ++x)
        {
            Rgb c = pixel(color_strip(), cell, x, y);
            if (c != kBackground)
                ++counts[std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b];
        }
    }
    return counts;
}

TEST(GlyphStrips, MixFourYellowsInTeth)
{
    auto counts = color_counts(9);
    // The size is checked before the lookups below, because operator[] inserts a zero count for
    // any colour that is missing.
    EXPECT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts[0xFFFF20], 7);
    EXPECT_EQ(counts[0xFFFF79], 3);
    EXPECT_GT(counts[0xFFFF11], 0);
    EXPECT_GT(counts[0xFFFF00], 0);
}

TEST(GlyphStrips, GiveAyinOneStrayPixel)
{
    auto counts = color_counts(16);
    // Cell 16 must have exactly two ink colours, one of them on exactly one pixel.
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0x795000], 1);
    EXPECT_GT(counts[0x882DCD], 0);
}

TEST(GlyphStrips, FillTheirBackgroundWithTheBackgroundColor)
{
    // A corner of every cell is background in both strips, and the palette holds it once.
    for (const Bmp* bmp : {&color_strip(), &mono_strip()})
    {
        for (int cell = 0; cell < kCells; ++cell)
            EXPECT_EQ(pixel(*bmp, cell, 0, 0), kBackground) << "cell " << cell;
        // Cell (0,0) of every cell must be background, and the background colour must appear in
        // the palette exactly once.
        EXPECT_EQ(std::count(bmp->palette.begin(), bmp->palette.end(), kBackground), 1);
    }
}

} // namespace
