// Where the "MS Sans Serif" stand-in comes from: ORVA_FONT at run time ahead
// of the file the build chose, and a missing file named in one line that says
// how to name another.
#include "scoped_environment.h"

#include "gdi/font_face.h"
#include "gdi/window_surface.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace
{

using orva::gdi::ConfiguredFontFile;
using orva::gdi::kFontEnvironmentVariable;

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
                         [](const auto& p) { return std::string(p.param.name); });

// A fresh process, as a program starting with the variable set.
TEST(FontFile, TheFirstTextCallReadsTheFileTheVariableNames)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv(kFontEnvironmentVariable, "/nonexistent/chosen_sans.ttf", 1);
            std::exit(SansSerif() == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "cannot use the font file /nonexistent/chosen_sans.ttf");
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
