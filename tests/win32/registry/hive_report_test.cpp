// What the user is told when the settings cannot be read or stored: one line on standard
// error, the first time, naming the file or folder and the cause; the calls fail exactly
// as before and say nothing more however often they are made.
#include "child_process.h"
#include "temp_hive.h"
#include "test_names.h"

#include "kernel/program_lines.h"
#include "registry/hive_report.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

// A line as the program says it: after its name.
std::string Named(const std::string& line)
{
    return std::string(orva::kernel::ProgramName()) + ": " + line;
}

const std::string kSettings = "Windows Registry Editor Version 5.00\n\n"
                              "[HKEY_CURRENT_USER\\Software\\ORVANUME]\n";

// A start and an end of the program, twice: open for reading and writing, and store.
std::vector<LSTATUS> two_runs()
{
    std::vector<LSTATUS> results;
    for (int run = 0; run < 2; ++run)
    {
        HKEY key = nullptr;
        results.push_back(
            RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ | KEY_WRITE, &key));
        RegCloseKey(key);
        const DWORD mode = 0;
        results.push_back(RegSetValueEx(HKEY_CURRENT_USER, "ColorMode", 0, REG_DWORD,
                                        reinterpret_cast<const BYTE*>(&mode), sizeof mode));
    }
    return results;
}

struct Place
{
    std::string hive; // the hive variable's value; "" unsets it
    std::vector<std::pair<std::string, std::string>> variables; // set; "" unsets
    std::optional<OrdinaryUser> user;
};

struct ReportCase
{
    const char* name;
    // Readies the case's folder and says where the hive is and who runs.
    std::function<std::optional<Place>(const TempHive&)> prepare;
    std::vector<LSTATUS> results;
    std::vector<std::string> lines; // each line holds the text given for it, in order
};

void PrintTo(const ReportCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<ReportCase> kReportCases = {
    {"a hive the user may only read",
     [](const TempHive& hive) -> std::optional<Place>
     {
         const auto user = ordinary_user();
         if (!user)
             return std::nullopt;
         hive.write(kSettings);
         give_to(hive.folder().string(), *user);
         give_to(hive.path(), *user);
         ::chmod(hive.path().c_str(), 0400);
         return Place{hive.path(), {}, user};
     },
     std::vector<LSTATUS>(4, ERROR_ACCESS_DENIED),
     {"cannot store the settings in @HIVE: the file cannot be written (Permission denied)"}},
    {"XDG_CONFIG_HOME naming a file",
     [](const TempHive& hive) -> std::optional<Place>
     {
         const std::string file = (hive.folder() / "config").string();
         std::ofstream(file) << "not a folder\n";
         return Place{"", {{"XDG_CONFIG_HOME", file}}, std::nullopt};
     },
     {ERROR_CANTREAD, ERROR_ACCESS_DENIED, ERROR_CANTREAD, ERROR_ACCESS_DENIED},
     {"cannot read the settings from @FOLDER/config/orva-win32/user.reg: Not a directory",
      "cannot store the settings in @FOLDER/config/orva-win32/user.reg: @FOLDER/config is a "
      "regular file, not a folder"}},
    {"no home folder",
     [](const TempHive&) -> std::optional<Place>
     {
         // A user the password database does not know, with no HOME.
         if (::geteuid() != 0)
             return std::nullopt;
         return Place{"", {{"HOME", ""}, {"XDG_CONFIG_HOME", ""}}, OrdinaryUser{54321, 54321}};
     },
     std::vector<LSTATUS>(4, ERROR_CANTOPEN),
     {"the settings cannot be read or stored: there is no home folder (HOME"}},
};

std::string with_paths(std::string text, const TempHive& hive)
{
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"@HIVE", hive.path()},
                                      {"@FOLDER", hive.folder().string()}})
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, mark.size(), value);
    return text;
}

class Report : public testing::TestWithParam<ReportCase>
{
};

TEST_P(Report, OneLineForEachCauseNamingThePath)
{
    const ReportCase& c = GetParam();
    TempHive hive;
    const auto place = c.prepare(hive);
    if (!place)
        GTEST_SKIP() << "needs an ordinary user, or root to become one";
    std::string errors;
    const auto results = run_in_child(
        [&]
        {
            if (place->hive.empty())
                ::unsetenv(orva::registry::kHiveEnvironmentVariable);
            else
                ::setenv(orva::registry::kHiveEnvironmentVariable, place->hive.c_str(), 1);
            for (const auto& [name, value] : place->variables)
                if (value.empty())
                    ::unsetenv(name.c_str());
                else
                    ::setenv(name.c_str(), value.c_str(), 1);
            return two_runs();
        },
        place->user, &errors);
    EXPECT_EQ(results, c.results);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = errors.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(errors.substr(start, end - start));
    ASSERT_EQ(lines.size(), c.lines.size()) << errors;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_TRUE(lines[i].starts_with(Named(""))) << lines[i];
        EXPECT_NE(lines[i].find(with_paths(c.lines[i], hive)), std::string::npos) << lines[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Causes, Report, testing::ValuesIn(kReportCases),
                         orva::test::TestNameOf<ReportCase>);

TEST(ReportOnce, SaysEachCauseOncePerFile)
{
    testing::internal::CaptureStderr();
    orva::registry::ReportOnce("test-cause", "/a", "first about /a");
    orva::registry::ReportOnce("test-cause", "/a", "again about /a");
    orva::registry::ReportOnce("test-cause", "/b", "first about /b");
    orva::registry::ReportOnce("another-cause", "/a", "another about /a");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              Named("first about /a\n") + Named("first about /b\n") + Named("another about /a\n"));
}

} // namespace
