// The one face behind every font: the bitmap "MS Sans Serif" of fonts-wine,
// its embedded strikes read (bitmap_font_file.h) into monochrome glyphs, and
// the mapping from a LOGFONT to a strike. Drawing the glyphs is
// text_output.cpp's job.
#pragma once

#include "bitmap_font_file.h"
#include "wingdi.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orva::gdi
{

// Names another font file at run time, ahead of the one the build chose.
inline constexpr const char* kFontEnvironmentVariable = "ORVA_FONT";
inline constexpr const char* kFaceName = "MS Sans Serif";

// A glyph's metrics and where its image is in the font file, and its pixels:
// rows * width, 1 where there is ink, decoded when the glyph is first drawn
// (Strike::Inked), as a start draws few of the 768.
struct Glyph : BitmapGlyph
{
    mutable std::vector<std::uint8_t> bits;
    mutable bool decoded = false;
};

struct Strike
{
    int height = 0; // the cell: ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0; // room for accents above the capitals
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    std::array<Glyph, 256> glyphs;                         // by ANSI (code page 1252) character
    std::shared_ptr<const std::vector<std::uint8_t>> file; // the font file the bits are in

    int charHeight() const { return height - internalLeading; }
    // The glyph of `c` with its bits.
    const Glyph& Inked(unsigned char c) const;
};

// A LOGFONT as drawn: its strike and the attributes GDI synthesises.
struct RealizedFont
{
    const Strike* strike = nullptr;
    bool bold = false; // drawn twice, one pixel apart, one pixel wider
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    int advance(unsigned char c) const { return strike->glyphs[c].advance + (bold ? 1 : 0); }
    int extent(std::string_view text) const
    {
        int w = 0;
        for (char c : text)
            w += advance(static_cast<unsigned char>(c));
        return w;
    }
};

// The font file to read: $ORVA_FONT when set, else the build's ORVA_FONT_PATH
// (by default where Debian's fonts-wine puts it).
std::string ConfiguredFontFile();

// The face, loaded from ConfiguredFontFile() on first use. A file $ORVA_FONT
// names that cannot be used (missing, not a font, or no regular file at all:
// a named pipe or a device is refused, never waited on) gives way to the
// build's default, with one line on stderr saying so; null (after one clear
// line) when no file can be used.
const std::vector<Strike>* FontStrikes();

// Replaces the face with the one in `path`; false, with a message, on failure.
bool LoadFontFile(const char* path);

// The strike the font mapper picks: the largest whose cell (lfHeight > 0) or
// character height (lfHeight < 0) does not exceed the request, else the
// smallest; lfHeight 0 asks for the 8-point size.
std::optional<RealizedFont> Realize(const LOGFONTA& logfont);

// The metrics of the default face's strikes that size things after text, kept
// here so that a dialog keeps its layout when no font file can be read at all.
struct KnownStrike
{
    int height;
    int charHeight;
    int letterAdvances; // of 'A'..'Z' and 'a'..'z', summed
};
std::span<const KnownStrike> KnownStrikes();

// The known strike `logfont` would be drawn with, chosen as Realize chooses;
// a bold weight adds its pixel per letter to letterAdvances.
KnownStrike KnownMetricsOf(const LOGFONTA& logfont);

} // namespace orva::gdi
