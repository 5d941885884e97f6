// The hive's lock. Held by another program, a change fails after a bounded wait while
// reading goes on; a lock file planted in the hive's folder (a link, a pipe, a folder,
// another user's file) is never used, so the change fails and what it points at is
// untouched. Each failure is one line on standard error.
#include "child_process.h"
#include "temp_hive.h"
#include "test_names.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

// The stored ColorMode is 0, so any read that gives back 0 after a failed set to 1 shows the
// change never reached the file.
const std::string kSettings = "Windows Registry Editor Version 5.00\n\n"
                              "[HKEY_CURRENT_USER\\Software\\ORVANUME]\n"
                              "\"ColorMode\"=dword:00000000\n";

// Reads the whole file as bytes, so the contents can be compared with exactly what was written.
std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes `mode` as a 4-byte REG_DWORD named ColorMode directly under HKEY_CURRENT_USER.
LSTATUS set_color_mode(DWORD mode)
{
    return RegSetValueEx(HKEY_CURRENT_USER, "ColorMode", 0, REG_DWORD,
                         reinterpret_cast<const BYTE*>(&mode), sizeof mode);
}

TEST(HiveLock, HeldByAnotherProgramAChangeFailsAndReadingGoesOn)
{
    TempHive hive;
    hive.write(kSettings);
    // Another open file description, as another program's would be.
    const int holder = ::open((hive.path() + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(holder, 0);
    // The exclusive lock stays held by this process until `holder` is closed, so the whole child
    // run sees it as taken.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    std::string errors;
    const auto results = run_in_child(
        []
        {
            HKEY key = nullptr;
            // 9 is a marker: if the query leaves `mode` untouched, the check sees 9, not the
            // stored 0.
            DWORD mode = 9, size = sizeof mode;
            return std::vector<LSTATUS>{
                set_color_mode(1),
                RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\ORVANUME", 0, KEY_READ, &key),
                RegQueryValueEx(key, "ColorMode", nullptr, nullptr, reinterpret_cast<BYTE*>(&mode),
                                &size),
                static_cast<LSTATUS>(mode)};
        },
        std::nullopt, &errors);
    // Only the set fails with ERROR_CANTWRITE; the open and query still succeed. The last entry is
    // the read value cast to LSTATUS so it fits the same vector.
    EXPECT_EQ(results, (std::vector<LSTATUS>{ERROR_CANTWRITE, ERROR_SUCCESS, ERROR_SUCCESS, 0}));
    EXPECT_EQ(hive.read(), kSettings);
    // Counting newlines checks that the failure produced exactly one line.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find(hive.path() + ".lock has been held by another program"),
              std::string::npos)
        << errors;

    ::close(holder);
    // This set runs in the test process itself, after the lock was released by closing its
    // descriptor.
    EXPECT_EQ(set_color_mode(1), ERROR_SUCCESS) << "the lock given back, changes go on";
}

struct PlantCase
{
    const char* name;
    std::function<void(const TempHive&, const std::string& lock)> plant;
    const char* why; // words of the line
    // Cases with this flag are skipped unless the effective user id is 0.
    bool needsRoot;  // to give a file to another user
};

void PrintTo(const PlantCase& c, std::ostream* out)
{
    *out << c.name;
}

// If the change ever wrote through the planted link, this text would no longer match.
const std::string kPrecious = "somebody else's file\n";

const std::vector<PlantCase> kPlants = {
    {"a link to a file elsewhere",
     [](const TempHive& hive, const std::string& lock)
     {
         std::ofstream(hive.folder() / "elsewhere") << kPrecious;
         ASSERT_EQ(::symlink((hive.folder() / "elsewhere").c_str(), lock.c_str()), 0);
     },
     "is a symbolic link", false},
    {"a link to a file not there yet",
     [](const TempHive& hive, const std::string& lock)
     { ASSERT_EQ(::symlink((hive.folder() / "made-through-link").c_str(), lock.c_str()), 0); },
     "is a symbolic link", false},
    {"a named pipe",
     [](const TempHive&, const std::string& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
     "is a named pipe", false},
    {"a folder",
     [](const TempHive&, const std::string& lock) { ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0); },
     "is a folder", false},
    {"another user's file",
     [](const TempHive&, const std::string& lock)
     {
         // Creates an empty file, then gives it to an ordinary user; chown to another owner needs
         // root.
         std::ofstream(lock) << "";
         const auto other = ordinary_user();
         ASSERT_TRUE(other.has_value());
         ASSERT_EQ(::chown(lock.c_str(), other->uid, other->gid), 0);
     },
     "belongs to another user", true},
};

class PlantedLock : public testing::TestWithParam<PlantCase>
{
};

TEST_P(PlantedLock, IsNeverUsedAndTheChangeFails)
{
    const PlantCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    TempHive hive;
    hive.write(kSettings);
    const std::string lock = hive.path() + ".lock";
    c.plant(hive, lock);
    // symlink_status does not follow links, so a planted link is recorded as a link rather than as
    // its target.
    const auto plant_before = std::filesystem::symlink_status(lock).type();

    std::string errors;
    const auto results =
        run_in_child([] { return std::vector<LSTATUS>{set_color_mode(1)}; }, std::nullopt, &errors);
    // A planted lock gives ERROR_ACCESS_DENIED, unlike the ERROR_CANTWRITE seen when a lock is
    // held.
    EXPECT_EQ(results, std::vector<LSTATUS>{ERROR_ACCESS_DENIED});
    EXPECT_EQ(hive.read(), kSettings);
    EXPECT_EQ(std::filesystem::symlink_status(lock).type(), plant_before);
    // Only the first case creates "elsewhere"; its contents must survive unchanged.
    if (std::filesystem::exists(hive.folder() / "elsewhere"))
    {
        EXPECT_EQ(read_file(hive.folder() / "elsewhere"), kPrecious);
    }
    // The second case's link target must never be created by the attempted change.
    EXPECT_FALSE(std::filesystem::exists(hive.folder() / "made-through-link"));
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    // The line names the lock path, then the case's reason, for example "lock file …/user.reg.lock
    // is a folder".
    EXPECT_NE(errors.find("lock file " + lock + " " + c.why), std::string::npos) << errors;
}

// Each instance is named with TestNameOf applied to its PlantCase.
INSTANTIATE_TEST_SUITE_P(Plants, PlantedLock, testing::ValuesIn(kPlants),
                         orva::test::TestNameOf<PlantCase>);

} // namespace
