// The colour mode over whole runs of the program: what a run reads from the
// hive, the strip it shows, and what it leaves in the hive at the end.
//
// Each run is a process of its own: the program's headless build, linked (or
// copied) under the case's file name into a folder of the case's own, so the
// application name, and with it the settings key, is the one the case names.
// Copies named "orvanume" in any folder share the program's setting; the
// case's user is the hive's owner or an ordinary user who may only read it.
#include "../win32/registry/child_process.h"
#include "../win32/registry/temp_hive.h"

#include "glyph_strips.h"
#include "scoped_environment.h"
#include "settings_hive.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

using namespace orva::test;

namespace
{

const std::string kProgram = "orvanume";
const std::string kRenamed = "numerika";

// What a case expects of the program's options key after the run.
struct Setting
{
    std::string application;
    DWORD type = REG_NONE; // REG_NONE: the key exists and holds no value
    std::string data;
};

Setting NoValue(const std::string& application)
{
    return {application, REG_NONE, ""};
}

Setting Dword(const std::string& application, std::uint8_t value)
{
    return {application, REG_DWORD, std::string{static_cast<char>(value), 0, 0, 0}};
}

struct HiveAfter
{
    bool untouched = false; // the file, byte for byte
    std::vector<Setting> settings;
};

const HiveAfter kUntouched{true, {}};

HiveAfter Holds(std::vector<Setting> settings)
{
    return {false, std::move(settings)};
}

enum class User
{
    Owner,
    ReadOnly, // an ordinary user who may read the hive file but not write it
};

struct SettingsCase
{
    const char* name;
    std::optional<std::string> hive; // nothing: no hive file yet
    std::string program;             // the executable's file name
    User user;
    int switches;             // colour mode switches confirmed in the About box
    std::vector<Strip> shown; // at the start and after each switch
    HiveAfter after;
};

std::ostream& operator<<(std::ostream& out, const SettingsCase& c)
{
    return out << c.name;
}

std::string Stored(const std::string& valueLine)
{
    return HiveWithSetting(kProgram, "\"ColorMode\"=" + valueLine);
}

const std::vector<SettingsCase> kCases = {
    {"first run",
     std::nullopt,
     kProgram,
     User::Owner,
     0,
     {Strip::Color},
     Holds({NoValue(kProgram)})},
    {"first run, switched to black",
     std::nullopt,
     kProgram,
     User::Owner,
     1,
     {Strip::Color, Strip::Black},
     Holds({Dword(kProgram, 0)})},
    {"first run, switched there and back",
     std::nullopt,
     kProgram,
     User::Owner,
     2,
     {Strip::Color, Strip::Black, Strip::Color},
     Holds({NoValue(kProgram)})},
    {"a fresh hive with an empty Software key",
     kHiveHeader + "[HKEY_CURRENT_USER\\Software]\n",
     kProgram,
     User::Owner,
     0,
     {Strip::Color},
     Holds({NoValue(kProgram)})},
    {"stored 0",
     Stored("dword:00000000"),
     kProgram,
     User::Owner,
     0,
     {Strip::Black},
     Holds({Dword(kProgram, 0)})},
    {"stored 0, switched to colour",
     Stored("dword:00000000"),
     kProgram,
     User::Owner,
     1,
     {Strip::Black, Strip::Color},
     Holds({Dword(kProgram, 1)})},
    {"stored 7",
     Stored("dword:00000007"),
     kProgram,
     User::Owner,
     0,
     {Strip::Black},
     Holds({Dword(kProgram, 7)})},
    {"stored 7, switched there and back",
     Stored("dword:00000007"),
     kProgram,
     User::Owner,
     2,
     {Strip::Black, Strip::Color, Strip::Black},
     Holds({Dword(kProgram, 7)})},
    {"REG_BINARY 01 00 00 00",
     Stored("hex:01,00,00,00"),
     kProgram,
     User::Owner,
     0,
     {Strip::Color},
     Holds({{kProgram, REG_BINARY, std::string{1, 0, 0, 0}}})},
    // Read as four bytes these would be 0, black.
    {"data longer than four bytes",
     Stored("hex:00,00,00,00,00"),
     kProgram,
     User::Owner,
     0,
     {Strip::Color},
     Holds({{kProgram, REG_BINARY, std::string(5, '\0')}})},
    {"a hive the user may only read",
     Stored("dword:00000000"),
     kProgram,
     User::ReadOnly,
     1,
     {Strip::Color, Strip::Black},
     kUntouched},
    // Kept aside by the registry; a fresh hive takes the new setting.
    {"a hive that cannot be parsed",
     kHiveHeader + "[HKEY_CURRENT_USER\\Software\\ORVANUME\\orvanume\\NUME_Options\n"
                   "\"ColorMode\"=dword:00000000\n",
     kProgram,
     User::Owner,
     1,
     {Strip::Color, Strip::Black},
     Holds({Dword(kProgram, 0)})},
    {"a stored 0 cut short is no 0",
     Stored("dword:0000000"),
     kProgram,
     User::Owner,
     0,
     {Strip::Color},
     Holds({NoValue(kProgram)})},
    {"a renamed copy keeps a setting of its own",
     Stored("dword:00000007"),
     kRenamed,
     User::Owner,
     1,
     {Strip::Color, Strip::Black},
     Holds({Dword(kProgram, 7), Dword(kRenamed, 0)})},
    {"a renamed copy reads its own setting",
     kHiveHeader + SettingSection(kProgram, "\"ColorMode\"=dword:00000001") +
         SettingSection(kRenamed, "\"ColorMode\"=dword:00000000"),
     kRenamed,
     User::Owner,
     0,
     {Strip::Black},
     Holds({Dword(kProgram, 1), Dword(kRenamed, 0)})},
};

// The program under `name` in `folder`: a hard link to the headless build
// where the file system allows one, a copy otherwise.
std::string PlaceProgram(const std::filesystem::path& folder, const std::string& name)
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path program = folder / name;
    std::error_code error;
    std::filesystem::create_hard_link(ORVA_HEADLESS_PROGRAM, program, error);
    if (error)
        std::filesystem::copy_file(ORVA_HEADLESS_PROGRAM, program);
    return program.string();
}

struct Finished
{
    int status = -1; // the exit status; -1 when the program did not exit
    std::vector<std::string> lines;
};

Finished RunProgram(const std::string& program, int switches, const std::optional<OrdinaryUser>& as)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const std::string argument = std::to_string(switches);
    const pid_t pid = start_child(
        [&]
        {
            ::dup2(ends[1], STDOUT_FILENO);
            ::close(ends[0]);
            ::close(ends[1]);
            if (as && ::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(as->gid) != 0 || ::setuid(as->uid) != 0))
                return 126;
            ::execl(program.c_str(), program.c_str(), argument.c_str(), nullptr);
            return 127;
        });
    ::close(ends[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    Finished finished;
    finished.status = wait_for_child(pid);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        finished.lines.push_back(line);
    return finished;
}

class Settings : public ::testing::TestWithParam<SettingsCase>
{
};

TEST_P(Settings, AreReadAtTheStartAndStoredAtTheEndOnlyWhenChanged)
{
    const SettingsCase& c = GetParam();
    TempHive hive;
    if (c.hive)
        hive.write(*c.hive);
    const std::string program = PlaceProgram(hive.folder() / "bin", c.program);
    std::optional<OrdinaryUser> user;
    if (c.user == User::ReadOnly)
    {
        user = ordinary_user();
        if (!user)
            GTEST_SKIP() << "running as root with no unprivileged user to become";
        give_to(hive.folder().string(), *user);
        give_to(hive.path(), *user);
        ::chmod(hive.path().c_str(), 0400);
    }
    // What the program reads besides its hive sits beside it, where the
    // case's user can reach it; the build may be in a folder only its owner
    // may enter, as a home folder is.
    const std::filesystem::path art = hive.folder() / "art";
    CopyStripsTo(art);
    ScopedEnvironment environment;
    environment.Set(kArtFolderVariable, art.string());

    const Finished run = RunProgram(program, c.switches, user);

    EXPECT_EQ(run.status, 0) << "the program did not end as a person ended it";
    std::vector<std::string> shown;
    for (const Strip strip : c.shown)
        shown.push_back(NameOf(strip));
    EXPECT_EQ(run.lines, shown) << "the strips the screen showed";
    if (c.after.untouched)
    {
        EXPECT_EQ(hive.read(), c.hive.value_or(""));
    }
    for (const Setting& expected : c.after.settings)
    {
        SCOPED_TRACE(expected.application);
        const StoredSetting stored = ReadSetting(expected.application);
        EXPECT_TRUE(stored.keyExists);
        if (expected.type == REG_NONE)
        {
            EXPECT_FALSE(stored.type) << "a value was written";
            continue;
        }
        EXPECT_EQ(stored.type, expected.type);
        EXPECT_EQ(stored.data, expected.data);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, Settings, ::testing::ValuesIn(kCases), TestNameOf<SettingsCase>);

} // namespace
