// Where the "MS Sans Serif" stand-in comes from: ORVA_FONT at run time ahead
// of the file the build chose, and a missing file named in one line that says
// how to name another.
#include "scoped_environment.h"
#include "test_names.h"

#include "gdi/font_face.h"
#include "kernel/program_lines.h"
#include "gdi/window_surface.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using orva::gdi::ConfiguredFontFile;
using orva::gdi::kFontEnvironmentVariable;

constexpr unsigned kChildSeconds = 60;

HFONT SansSerif()
{
    return CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
}

struct ChoiceCase
{
    const char* name;
    const char* variable; // nullptr: not set
    std::string expected;
};
void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class FontFileChoice : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(FontFileChoice, TheVariableWinsOverTheBuildsDefault)
{
    const ChoiceCase& c = GetParam();
    orva::test::ScopedEnvironment environment;
    if (c.variable != nullptr)
        environment.Set(kFontEnvironmentVariable, c.variable);
    else
        environment.Unset(kFontEnvironmentVariable);
    EXPECT_EQ(ConfiguredFontFile(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, FontFileChoice,
                         ::testing::Values(ChoiceCase{"Unset", nullptr, ORVA_FONT_PATH},
                                           ChoiceCase{"Empty", "", ORVA_FONT_PATH},
                                           ChoiceCase{"Named", "/opt/fonts/sans.ttf",
                                                      "/opt/fonts/sans.ttf"}),
                         orva::test::TestNameOf<ChoiceCase>);

// What $ORVA_FONT may name that holds no usable font, and why the line says so.
struct UnusableCase
{
    const char* name;
    // Makes the thing to name at the scratch path, and gives the path to name.
    std::string (*make)(const std::string& scratch);
    const char* why;
};
void PrintTo(const UnusableCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string RegexOf(const std::string& text)
{
    std::string escaped;
    for (char c : text)
    {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

class UnusableNamedFont : public ::testing::TestWithParam<UnusableCase>
{
};

std::string FileHolding(const std::string& path, const char* contents)
{
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

// A fresh process, as a program starting with the variable set: the text is
// drawn with the build's default, and one line says so. A named pipe without
// a writer or a device would keep the start waiting for ever were it opened
// as a font.
TEST_P(UnusableNamedFont, GivesWayToTheDefaultWithOneLine)
{
    const UnusableCase& c = GetParam();
    const std::string scratch = ::testing::TempDir() + "orva_named_font_" + c.name + ".ttf";
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    const std::string named = c.make(scratch);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Should the start wait after all, the alarm ends it and the test fails.
            ::alarm(kChildSeconds);
            ::setenv(kFontEnvironmentVariable, named.c_str(), 1);
            std::exit(SansSerif() != nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "^" + RegexOf(std::string(orva::kernel::ProgramName())) + ": cannot use the font file " +
            RegexOf(named) + " that ORVA_FONT names \\(" + RegexOf(c.why) +
            "\\); text is drawn with the default " + RegexOf(ORVA_FONT_PATH) + " instead\\.\n$");
    std::filesystem::remove(scratch, ignored);
}

INSTANTIATE_TEST_SUITE_P(
    , UnusableNamedFont,
    ::testing::Values(
        UnusableCase{"missing", [](const std::string& path) { return path; },
                     "No such file or directory"},
        UnusableCase{"empty", [](const std::string& path) { return FileHolding(path, ""); },
                     "it is not a font"},
        UnusableCase{"not_a_font",
                     [](const std::string& path) { return FileHolding(path, "not a font\n"); },
                     "it is not a font"},
        UnusableCase{"named_pipe",
                     [](const std::string& path)
                     {
                         EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                         return path;
                     },
                     "it is a named pipe, not a regular file"},
        UnusableCase{"folder",
                     [](const std::string& path)
                     {
                         EXPECT_EQ(::mkdir(path.c_str(), 0700), 0);
                         return path;
                     },
                     "it is a folder, not a regular file"},
        UnusableCase{"device", [](const std::string&) { return std::string("/dev/zero"); },
                     "it is a character device, not a regular file"},
        // Sparse: larger than any bitmap font, refused before a byte is read.
        UnusableCase{"too_large",
                     [](const std::string& path)
                     {
                         std::filesystem::resize_file(FileHolding(path, ""), (16 << 20) + 1);
                         return path;
                     },
                     "it is too large to be a bitmap font"}),
    orva::test::TestNameOf<UnusableCase>);

// What sizes dialogs when no font can be read at all is the face's own.
TEST(FontFile, TheKnownStrikesAreTheDefaultFacesOwn)
{
    ASSERT_TRUE(orva::gdi::UseFontFile(ORVA_FONT_PATH));
    const std::vector<orva::gdi::Strike>* strikes = orva::gdi::FontStrikes();
    ASSERT_NE(strikes, nullptr);
    const auto known = orva::gdi::KnownStrikes();
    ASSERT_EQ(known.size(), strikes->size());
    for (std::size_t i = 0; i < known.size(); ++i)
    {
        const orva::gdi::Strike& s = (*strikes)[i];
        int letters = 0;
        for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
            letters += s.glyphs[static_cast<unsigned char>(c)].advance;
        EXPECT_EQ(known[i].height, s.height) << i;
        EXPECT_EQ(known[i].charHeight, s.charHeight()) << i;
        EXPECT_EQ(known[i].letterAdvances, letters) << i;
    }
}

TEST(FontFile, AMissingFileIsOneLineNamingTheVariableAndTheBuildSetting)
{
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(orva::gdi::UseFontFile("/nonexistent/ms_sans_serif.ttf"));
    const std::string message = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(orva::gdi::UseFontFile(ConfiguredFontFile().c_str()));
    EXPECT_NE(message.find("/nonexistent/ms_sans_serif.ttf"), std::string::npos);
    EXPECT_NE(message.find("ORVA_FONT="), std::string::npos);
    EXPECT_NE(message.find("-DORVA_FONT_PATH="), std::string::npos);
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(message.back(), '\n');
}

} // namespace
