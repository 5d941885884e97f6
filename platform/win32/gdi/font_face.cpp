/*
 * Loads the bitmap face once, on first use, into one shared FaceState, and turns its strikes into
 * Strike records for drawing and measuring. FontStrikes reads the configured file through
 * ReadFace, which checks the file, reads it whole, hands it to ReadBitmapFont, orders the strikes
 * by cell height and builds each one with StrikeOf. The file's bytes stay shared by every strike,
 * so Strike::Inked can decode a glyph's pixels when it is first drawn. Realize and KnownMetricsOf
 * choose a strike the same way through ChooseStrike: one over the loaded strikes, the other over a
 * fixed table that needs no file.
 */
#include "font_face.h"

#include "../regular_file.h"
#include "kernel/program_lines.h"

#include "bitmap_font_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// The code point each ANSI character is drawn with; the controls draw as .notdef.
const std::array<std::uint32_t, 256>& CodePoints()
{
    // Built once, on the first call. Entries 0 to 0x1F stay 0; above that, each character is its
    // own code point, except 0x80 to 0x9F, which come from kCp1252High.
    static const std::array<std::uint32_t, 256> codes = []
    {
        std::array<std::uint32_t, 256> all{};
        for (unsigned c = 0x20; c < 256; ++c)
            all[c] = c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c;
        return all;
    }();
    return codes;
}

// The strikes of fonts-wine's ms_sans_serif.ttf, smallest first, as ReadFace
// measures them; the font file test holds them to the file.
constexpr KnownStrike kKnownStrikes[] = {{13, 11, 323}, {16, 13, 405}, {20, 16, 483}};

// Realize's choice among strikes ordered by height, by index.
template <typename Strikes, typename CellOf, typename CharHeightOf>
std::size_t ChooseStrike(const Strikes& strikes, const LOGFONTA& lf, CellOf cell_of,
                         CharHeightOf char_height_of)
{
    // The strikes must be in ascending height order: the last one that fits wins, and index 0
    // stands when none fits or lfHeight is 0. With the known strikes, lfHeight 16 picks cell 16
    // (index 1), lfHeight -11 picks character height 11 (index 0), and lfHeight 12 fits none, so
    // it picks index 0.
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
    // Weight 600 (FW_SEMIBOLD) and above is bold; an lfWeight of 0 is not.
    return lf.lfWeight >= FW_SEMIBOLD;
}

struct FaceState
{
    // Set before any read, so a failed load is not tried again on later calls.
    bool tried = false;
    std::optional<std::vector<Strike>> strikes;
};

FaceState& state()
{
    static FaceState s;
    return s;
}

// Far more than any bitmap font holds; a larger file is refused before it is read.
constexpr off_t kLargestFontFile = 16 << 20;

// The whole file, read from the descriptor OpenRegularFile checked.
bool ReadWholeFile(int fd, std::size_t size, std::vector<std::uint8_t>& bytes)
{
    bytes.resize(size);
    std::size_t done = 0;
    while (done < size)
    {
        // pread may return fewer bytes than asked, so the loop continues from the offset reached.
        // EINTR retries; a return of 0 (file shorter than its size) or any other error fails,
        // leaving errno for the caller.
        const ssize_t got = ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
        if (got > 0)
            done += static_cast<std::size_t>(got);
        else if (got == 0 || errno != EINTR)
            return false;
    }
    return true;
}

// Only the BitmapGlyph part of each glyph is copied; bits stays empty and decoded stays false
// until Inked is called.
Strike StrikeOf(const BitmapStrike& read,
                const std::shared_ptr<const std::vector<std::uint8_t>>& file)
{
    Strike s;
    s.file = file;
    s.ascent = read.ascent;
    s.descent = read.descent;
    s.height = s.ascent + s.descent;
    for (std::size_t c = 0; c < read.glyphs.size(); ++c)
        static_cast<BitmapGlyph&>(s.glyphs[c]) = read.glyphs[c];
    // The font keeps no leading of its own; as in the raster original, the
    // rows above the capitals are the accents' room.
    s.internalLeading = s.ascent - s.glyphs['H'].top;
    // This is also DrawText's tab unit, with a stop every eight of it.
    s.aveCharWidth = s.glyphs['x'].advance;
    for (unsigned c = 0x20; c < 256; ++c)
        s.maxCharWidth = std::max(s.maxCharWidth, s.glyphs[c].advance);
    return s;
}

std::optional<std::vector<Strike>> ReadFace(const char* path, std::string& why)
{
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
    // Checked before the buffer is sized, so a huge size is never allocated.
    if (status.st_size > kLargestFontFile)
    {
        why = "it is too large to be a bitmap font";
        return std::nullopt;
    }
    // Shared, so the bytes live as long as any Strike that may still decode glyphs from them.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    // Cleared so that a read stopping at end of file, which sets no errno, is reported as having
    // ended early.
    errno = 0;
    if (!ReadWholeFile(file.Get(), static_cast<std::size_t>(status.st_size), *bytes))
    {
        why = std::string("it cannot be read: ") +
              (errno != 0 ? std::strerror(errno) : "it ended early");
        return std::nullopt;
    }
    const std::optional<std::vector<BitmapStrike>> read = ReadBitmapFont(*bytes, CodePoints(), why);
    if (!read)
        return std::nullopt;
    // Ordered by cell height (an insertion sort of the few) before they are
    // made, as a Strike is large to move.
    std::vector<std::size_t> order;
    const auto cell = [&read](std::size_t i) { return (*read)[i].ascent + (*read)[i].descent; };
    for (std::size_t i = 0; i < read->size(); ++i)
    {
        auto at = order.end();
        // The comparison is strict, so strikes with equal cells keep their file order; cells 20,
        // 13 and 16 give the order 1, 2, 0.
        while (at != order.begin() && cell(*(at - 1)) > cell(i))
            --at;
        order.insert(at, i);
    }
    std::vector<Strike> strikes;
    strikes.reserve(order.size());
    for (std::size_t i : order)
        strikes.push_back(StrikeOf((*read)[i], bytes));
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
    // When the named file is the default, there is nothing to fall back to, so the failure is
    // reported once.
    if (named == ORVA_FONT_PATH)
    {
        SayUnusable(named.c_str(), why);
        return;
    }
    std::string whyDefault;
    // Either way exactly one line is said: the fallback that worked, or both reasons.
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

const Glyph& Strike::Inked(unsigned char c) const
{
    const Glyph& g = glyphs[c];
    // Decoded on first request and cached in the mutable fields, which is why a const strike can
    // still fill them.
    if (!g.decoded)
    {
        g.bits = GlyphPixels(*file, g);
        g.decoded = true;
    }
    return g;
}

bool LoadFontFile(const char* path)
{
    FaceState& s = state();
    // The load is marked done and the old strikes are replaced even on failure, so FontStrikes
    // will not read the configured file afterwards. A RealizedFont taken before this call points
    // into the replaced vector.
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
    // An empty variable counts as unset.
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
    // A positive lfHeight is compared with each strike's cell, and a negative one with charHeight,
    // which is the cell less the internal leading.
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
    // Adds one pixel for each of the 52 letters, matching the extra pixel RealizedFont::advance
    // gives each bold character; lfHeight 0 with a bold weight gives 13, 11, 375.
    if (IsBold(lf))
        known.letterAdvances += 52;
    return known;
}

} // namespace orva::gdi
