// The font reader on arbitrary bytes: it refuses with a reason, or gives
// strikes whose every glyph decodes from inside the input.
#include "gdi/bitmap_font_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::array<std::uint32_t, 256> codes{};
    for (std::uint32_t c = 0x20; c < 256; ++c)
        codes[c] = c;
    const std::span<const std::uint8_t> file(data, size);
    std::string why;
    const auto strikes = orva::gdi::ReadBitmapFont(file, codes, why);
    if (!strikes)
    {
        if (why.empty())
            std::abort();
        return 0;
    }
    for (const orva::gdi::BitmapStrike& strike : *strikes)
        for (const orva::gdi::BitmapGlyph& glyph : strike.glyphs)
        {
            const std::size_t bits = static_cast<std::size_t>(glyph.rows) * glyph.width;
            if (glyph.imageOffset + (bits + 7) / 8 > size)
                std::abort();
            if (orva::gdi::GlyphPixels(file, glyph).size() != bits)
                std::abort();
        }
    return 0;
}
