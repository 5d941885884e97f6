// The face as the font reader gives it is the face FreeType decodes from the
// same file: every strike's metrics and every glyph's place and pixels, for
// each of the 256 ANSI characters (code page 1252's controls as .notdef).
#include "gdi/font_face.h"
#include "gdi/window_surface.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <vector>

namespace
{

// Unicode code points for ANSI 0x80..0x9F, zero where code page 1252 has no character; outside
// that range the ANSI value is the code point.
constexpr std::array<std::uint16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

class FreeTypeFace
{
public:
    // m_face stays null unless both the library and the face were created, which Get reports.
    explicit FreeTypeFace(const char* path)
    {
        if (FT_Init_FreeType(&m_library) == 0 && FT_New_Face(m_library, path, 0, &m_face) != 0)
            m_face = nullptr;
    }
    // The face belongs to the library, so it is freed first.
    ~FreeTypeFace()
    {
        if (m_face != nullptr)
            FT_Done_Face(m_face);
        if (m_library != nullptr)
            FT_Done_FreeType(m_library);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FT_Face Get() const { return m_face; }

    // The glyph for ANSI character `c` in the selected strike, rendered as one byte a pixel.
    orva::gdi::Glyph Load(unsigned c) const
    {
        const std::uint32_t code = c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c;
        // Controls below 0x20 and the table's zero entries load glyph 0, the .notdef glyph,
        // without a character lookup.
        const FT_UInt index = code == 0 || c < 0x20 ? 0 : FT_Get_Char_Index(m_face, code);
        orva::gdi::Glyph glyph;
        // Asks for a one-bit rendering; a failure marks the test failed for that character, and
        // the slot is still read.
        EXPECT_EQ(
            FT_Load_Glyph(m_face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME),
            0)
            << c;
        const FT_GlyphSlot slot = m_face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // The advance is 26.6 fixed point, so 448 >> 6 gives 7 pixels.
        glyph.advance = static_cast<int>(slot->advance.x >> 6);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(bm.width);
        glyph.rows = static_cast<int>(bm.rows);
        EXPECT_EQ(bm.pixel_mode, FT_PIXEL_MODE_MONO) << c;
        for (int y = 0; y < glyph.rows; ++y)
        {
            // Rows are pitch bytes apart, with the leftmost pixel in each byte's top bit: pixel 9
            // is byte 1, mask 0x40. Each bit is unpacked to a 0 or 1 of its own.
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            for (int x = 0; x < glyph.width; ++x)
                glyph.bits.push_back((row[x / 8] & (0x80 >> (x % 8))) != 0 ? 1 : 0);
        }
        return glyph;
    }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

TEST(FontAgainstFreeType, EveryStrikeAndGlyphIsDecodedAlike)
{
    ASSERT_TRUE(orva::gdi::UseFontFile(ORVA_FONT_PATH));
    const std::vector<orva::gdi::Strike>* strikes = orva::gdi::FontStrikes();
    ASSERT_NE(strikes, nullptr);
    const FreeTypeFace face(ORVA_FONT_PATH);
    ASSERT_NE(face.Get(), nullptr);
    // Both lists must be the same length before strikes are paired by index.
    ASSERT_EQ(static_cast<std::size_t>(face.Get()->num_fixed_sizes), strikes->size());
    // Both are smallest first.
    for (int i = 0; i < face.Get()->num_fixed_sizes; ++i)
    {
        ASSERT_EQ(FT_Select_Size(face.Get(), i), 0);
        const FT_Size_Metrics& m = face.Get()->size->metrics;
        const orva::gdi::Strike& s = (*strikes)[static_cast<std::size_t>(i)];
        // FreeType's metrics are 26.6 and its descender is negative, so it is shifted and negated
        // to match the strike's positive descent.
        EXPECT_EQ(s.ascent, m.ascender >> 6) << "strike " << i;
        EXPECT_EQ(s.descent, -(m.descender >> 6)) << "strike " << i;
        for (unsigned c = 0; c < 256; ++c)
        {
            const orva::gdi::Glyph expected = face.Load(c);
            // All 256 characters are compared, controls included, and each mismatch names its
            // strike and character.
            const orva::gdi::Glyph& g = s.Inked(static_cast<unsigned char>(c));
            EXPECT_EQ(g.advance, expected.advance) << "strike " << i << " char " << c;
            EXPECT_EQ(g.left, expected.left) << "strike " << i << " char " << c;
            EXPECT_EQ(g.top, expected.top) << "strike " << i << " char " << c;
            EXPECT_EQ(g.width, expected.width) << "strike " << i << " char " << c;
            EXPECT_EQ(g.rows, expected.rows) << "strike " << i << " char " << c;
            EXPECT_EQ(g.bits, expected.bits) << "strike " << i << " char " << c;
        }
    }
}

} // namespace
