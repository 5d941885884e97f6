// Hive paths that name no regular file, or one far too large for a hive: every call fails
// at once, reading as on a hive that cannot be read and changing as on one that may not be
// written; one line on standard error names the file and why, and nothing is made or
// changed beside it.
#include "child_process.h"
#include "temp_hive.h"
#include "test_names.h"

#include "registry/hive_read.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

struct BadFileCase
{
    const char* name;
    // Makes the bad file and gives the path the hive variable is to name.
    std::function<std::string(const TempHive&)> make;
    const char* cause; // words the line must hold
};

void PrintTo(const BadFileCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<BadFileCase> kBadFiles = {
    {"a named pipe",
     [](const TempHive& hive)
     {
         EXPECT_EQ(::mkfifo(hive.path().c_str(), 0600), 0);
         return hive.path();
     },
     "is a named pipe, not a regular file"},
    {"a device", [](const TempHive&) { return std::string("/dev/zero"); },
     "is a character device, not a regular file"},
    {"a link to a device",
     [](const TempHive& hive)
     {
         EXPECT_EQ(::symlink("/dev/zero", hive.path().c_str()), 0);
         return hive.path();
     },
     "is a character device, not a regular file"},
    {"a folder",
     [](const TempHive& hive)
     {
         EXPECT_EQ(::mkdir(hive.path().c_str(), 0700), 0);
         return hive.path();
     },
     "is a folder, not a regular file"},
    // Sparse: it takes no room on the disk.
    {"a file one byte over the bound",
     [](const TempHive& hive)
     {
         const int fd = ::open(hive.path().c_str(), O_WRONLY | O_CREAT, 0600);
         EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(orva::registry::kMaxHiveBytes + 1)), 0);
         ::close(fd);
         return hive.path();
     },
     "is larger than 16 MiB"},
};

std::vector<LSTATUS> reads_then_writes()
{
    HKEY key = nullptr;
    DWORD size = 4;
    BYTE data[4] = {};
    return {RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key),
            RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ | KEY_WRITE, &key),
            RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\ORVANUME", 0, nullptr, 0, KEY_ALL_ACCESS,
                           nullptr, &key, nullptr),
            RegQueryValueEx(HKEY_CURRENT_USER, "x", nullptr, nullptr, data, &size),
            RegSetValueEx(HKEY_CURRENT_USER, "x", 0, REG_BINARY, data, 4),
            RegSetValueEx(HKEY_CURRENT_USER, "y", 0, REG_BINARY, data, 4)};
}

class BadHiveFile : public testing::TestWithParam<BadFileCase>
{
};

TEST_P(BadHiveFile, FailsAtOnceAsAnUnreadableHiveWithOneLine)
{
    const BadFileCase& c = GetParam();
    TempHive hive;
    const std::string path = c.make(hive);
    ::setenv(orva::registry::kHiveEnvironmentVariable, path.c_str(), 1);
    const auto before = std::filesystem::symlink_status(path).type();

    // In a child, whose own alarm ends it should a call block.
    std::string errors;
    const auto results = run_in_child(reads_then_writes, std::nullopt, &errors);

    EXPECT_EQ(results,
              (std::vector<LSTATUS>{ERROR_CANTREAD, ERROR_CANTREAD, ERROR_CANTREAD, ERROR_CANTREAD,
                                    ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED}));
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find(path + " " + c.cause), std::string::npos) << errors;
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), before);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(hive.folder()))
        names.insert(entry.path().filename().string());
    const std::set<std::string> made_here =
        path == hive.path() ? std::set<std::string>{"user.reg"} : std::set<std::string>{};
    EXPECT_EQ(names, made_here) << "no lock, temporary or kept file";
}

INSTANTIATE_TEST_SUITE_P(Paths, BadHiveFile, testing::ValuesIn(kBadFiles),
                         orva::test::TestNameOf<BadFileCase>);

} // namespace
