#include "font_face.h"

#include "../regular_file.h"
#include "kernel/program_lines.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace orva::gdi
{
namespace
{

// Code page 1252's 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<std::uint16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::uint32_t Unicode(unsigned c)
{
    if (c >= 0x80 && c < 0xA0)
        return kCp1252High[c - 0x80];
    return c;
}

// The strikes of fonts-wine's ms_sans_serif.ttf, smallest first, as ReadFace
// measures them; the font file test holds them to the file.
constexpr KnownStrike kKnownStrikes[] = {{13, 11, 323}, {16, 13, 405}, {20, 16, 483}};

// Realize's choice among strikes ordered by height, by index.
template <typename Strikes, typename CellOf, typename CharHeightOf>
std::size_t ChooseStrike(const Strikes& strikes, const LOGFONTA& lf, CellOf cell_of,
                         CharHeightOf char_height_of)
{
    std::size_t chosen = 0;
    if (lf.lfHeight != 0)
    {
        const bool cell = lf.lfHeight > 0;
        const int wanted = cell ? lf.lfHeight : -lf.lfHeight;
        for (std::size_t i = 0; i < std::size(strikes); ++i)
            if ((cell ? cell_of(strikes[i]) : char_height_of(strikes[i])) <= wanted)
                chosen = i;
    }
    return chosen;
}

bool IsBold(const LOGFONTA& lf)
{
    return lf.lfWeight >= FW_SEMIBOLD;
}

struct FaceState
{
    bool tried = false;
    std::optional<std::vector<Strike>> strikes;
};

FaceState& state()
{
    static FaceState s;
    return s;
}

struct LibraryDone
{
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceDone
{
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

bool LoadGlyph(FT_Face face, unsigned c, Glyph& glyph)
{
    std::uint32_t code = Unicode(c);
    FT_UInt index = code == 0 || c < 0x20 ? 0 : FT_Get_Char_Index(face, code);
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    glyph.advance = static_cast<int>(slot->advance.x >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bm.width);
    glyph.rows = static_cast<int>(bm.rows);
    glyph.bits.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows),
                      0);
    for (int y = 0; y < glyph.rows; ++y)
    {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < glyph.width; ++x)
        {
            bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x / 8] & (0x80 >> (x % 8))) != 0
                                                           : row[x] >= 128;
            glyph.bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.width) +
                       static_cast<std::size_t>(x)] = ink ? 1 : 0;
        }
    }
    return true;
}

// FreeType's reads of the file OpenRegularFile opened, so that what was looked at is what
// is read. A count of 0 is a seek, which fails (non-zero) past the end.
unsigned long ReadFontBytes(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                            unsigned long count)
{
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    const int fd = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    while (done < count)
    {
        const ssize_t got =
            ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got > 0)
            done += static_cast<unsigned long>(got);
        else if (got == 0 || errno != EINTR)
            break;
    }
    return done;
}

std::optional<std::vector<Strike>> ReadFace(const char* path, std::string& why)
{
    // Opened by us, not by FreeType, whose fopen would wait for ever on a named pipe.
    struct stat status
    {
    };
    int error = 0;
    const FileDescriptor file = OpenRegularFile(path, status, error);
    if (!file.Valid())
    {
        why = error != 0
                  ? std::strerror(error)
                  : std::string("it is ") + FileKindOf(status.st_mode) + ", not a regular file";
        return std::nullopt;
    }
    FT_StreamRec stream{};
    stream.size = static_cast<unsigned long>(status.st_size);
    stream.descriptor.value = file.Get();
    stream.read = ReadFontBytes;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;

    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0)
    {
        why = "FreeType does not start";
        return std::nullopt;
    }
    std::unique_ptr<FT_LibraryRec_, LibraryDone> lib(raw);
    FT_Face rawFace = nullptr;
    if (FT_Open_Face(lib.get(), &args, 0, &rawFace) != 0)
    {
        why = "it is not a font";
        return std::nullopt;
    }
    std::unique_ptr<FT_FaceRec_, FaceDone> face(rawFace);
    if (face->num_fixed_sizes <= 0)
    {
        why = "the font has no bitmap strikes";
        return std::nullopt;
    }
    std::vector<Strike> strikes;
    for (int i = 0; i < face->num_fixed_sizes; ++i)
    {
        if (FT_Select_Size(face.get(), i) != 0)
            continue;
        Strike s;
        const FT_Size_Metrics& m = face->size->metrics;
        s.ascent = static_cast<int>(m.ascender >> 6);
        s.descent = static_cast<int>(-(m.descender >> 6));
        s.height = s.ascent + s.descent;
        for (unsigned c = 0; c < 256; ++c)
            if (!LoadGlyph(face.get(), c, s.glyphs[c]))
            {
                why = "a glyph cannot be read";
                return std::nullopt;
            }
        // The font keeps no leading of its own; as in the raster original, the
        // rows above the capitals are the accents' room.
        s.internalLeading = s.ascent - s.glyphs['H'].top;
        s.aveCharWidth = s.glyphs['x'].advance;
        for (unsigned c = 0x20; c < 256; ++c)
            s.maxCharWidth = std::max(s.maxCharWidth, s.glyphs[c].advance);
        strikes.push_back(std::move(s));
    }
    if (strikes.empty())
    {
        why = "no strike can be selected";
        return std::nullopt;
    }
    std::sort(strikes.begin(), strikes.end(),
              [](const Strike& a, const Strike& b) { return a.height < b.height; });
    return strikes;
}

void SayUnusable(const char* path, const std::string& why)
{
    kernel::SayLine(std::string("cannot use the font file ") + path + " (" + why +
                    "); text cannot be drawn. The \"MS Sans Serif\" stand-in comes from the "
                    "Debian package fonts-wine; " +
                    kFontEnvironmentVariable +
                    "=<file> names another at run time, cmake -DORVA_FONT_PATH=<file> another "
                    "default.");
}

// The file $ORVA_FONT names, else the build's default; one line whenever the
// named one cannot be used.
void LoadConfiguredFace(FaceState& s)
{
    s.tried = true;
    const std::string named = ConfiguredFontFile();
    std::string why;
    s.strikes = ReadFace(named.c_str(), why);
    if (s.strikes)
        return;
    if (named == ORVA_FONT_PATH)
    {
        SayUnusable(named.c_str(), why);
        return;
    }
    std::string whyDefault;
    s.strikes = ReadFace(ORVA_FONT_PATH, whyDefault);
    if (s.strikes)
        kernel::SayLine("cannot use the font file " + named + " that " + kFontEnvironmentVariable +
                        " names (" + why + "); text is drawn with the default " + ORVA_FONT_PATH +
                        " instead.");
    else
        SayUnusable((named + " (" + why + "), nor the default " + ORVA_FONT_PATH).c_str(),
                    whyDefault);
}

} // namespace

bool LoadFontFile(const char* path)
{
    FaceState& s = state();
    s.tried = true;
    std::string why;
    s.strikes = ReadFace(path, why);
    if (!s.strikes)
        SayUnusable(path, why);
    return s.strikes.has_value();
}

std::string ConfiguredFontFile()
{
    const char* chosen = std::getenv(kFontEnvironmentVariable);
    return chosen != nullptr && *chosen != '\0' ? chosen : ORVA_FONT_PATH;
}

const std::vector<Strike>* FontStrikes()
{
    FaceState& s = state();
    if (!s.tried)
        LoadConfiguredFace(s);
    return s.strikes ? &*s.strikes : nullptr;
}

std::optional<RealizedFont> Realize(const LOGFONTA& lf)
{
    const std::vector<Strike>* strikes = FontStrikes();
    if (strikes == nullptr)
        return std::nullopt;
    RealizedFont f;
    f.strike = &(*strikes)[ChooseStrike(
        *strikes, lf, [](const Strike& s) { return s.height; },
        [](const Strike& s) { return s.charHeight(); })];
    f.bold = IsBold(lf);
    f.italic = lf.lfItalic != 0;
    f.underline = lf.lfUnderline != 0;
    f.strikeOut = lf.lfStrikeOut != 0;
    return f;
}

std::span<const KnownStrike> KnownStrikes()
{
    return kKnownStrikes;
}

KnownStrike KnownMetricsOf(const LOGFONTA& lf)
{
    KnownStrike known = kKnownStrikes[ChooseStrike(
        kKnownStrikes, lf, [](const KnownStrike& s) { return s.height; },
        [](const KnownStrike& s) { return s.charHeight; })];
    if (IsBold(lf))
        known.letterAdvances += 52;
    return known;
}

} // namespace orva::gdi
