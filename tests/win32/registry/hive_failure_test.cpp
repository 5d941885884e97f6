// Hives the user must not lose: read-only, in a read-only folder, or without Software.
// Each call fails as documented and the file stays exactly as it was. (Hives that cannot
// be parsed are hive_damaged_test's.)
#include "child_process.h"
#include "temp_hive.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{

// Runs registry calls in a child as an unprivileged user, against hives that user may read but not
// change, or may not read at all. It also runs them as the test's own user against a hive with no
// Software key. read_only_calls gathers thirteen results into one vector, including the stored
// value and a creation disposition cast to LSTATUS, so one comparison with kReadOnlyResults checks
// them all. Afterwards the file text and the folder listing are compared with what they were,
// which shows nothing was written, locked or left behind. ReadOnlyHive skips itself where no such
// user exists or the user cannot reach the temporary folder.
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";
const std::string kSettings = kHeader +
                              "[HKEY_CURRENT_USER\\Software\\ORVANUME\\orvanume\\NUME_Options]\n"
                              "\"ColorMode\"=dword:00000007\n";

std::set<std::string> listing(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// What a user who may read the hive but not change it gets back, call by call.
std::vector<LSTATUS> read_only_calls()
{
    std::vector<LSTATUS> results;
    HKEY software = nullptr, options = nullptr, existing = nullptr, created = nullptr;
    results.push_back(
        RegOpenKeyEx(HKEY_CURRENT_USER, "software", 0, KEY_WRITE | KEY_READ, &software));
    results.push_back(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &software));
    // Opened below the Software handle that the read-only open just before produced.
    results.push_back(
        RegOpenKeyEx(software, "ORVANUME\\orvanume\\NUME_Options", 0, KEY_READ, &options));
    DWORD value = 0, size = sizeof value;
    results.push_back(RegQueryValueEx(options, "ColorMode", nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(&value), &size));
    // The value read, 7 in kSettings, joins the statuses so the table checks it in its own place.
    results.push_back(static_cast<LSTATUS>(value));
    DWORD disposition = 0;
    results.push_back(RegCreateKeyEx(software, "ORVANUME", 0, nullptr, 0, KEY_READ, nullptr,
                                     &existing, &disposition));
    // The disposition goes into the same vector, to be compared with REG_OPENED_EXISTING_KEY.
    results.push_back(static_cast<LSTATUS>(disposition));
    results.push_back(RegCreateKeyEx(software, "ORVANUME", 0, nullptr, 0, KEY_WRITE | KEY_READ,
                                     nullptr, &existing, &disposition));
    results.push_back(
        RegCreateKeyEx(software, "New", 0, nullptr, 0, KEY_READ, nullptr, &created, &disposition));
    const DWORD zero = 0;
    results.push_back(RegSetValueEx(HKEY_CURRENT_USER, "x", 0, REG_DWORD,
                                    reinterpret_cast<const BYTE*>(&zero), 4));
    results.push_back(
        RegDeleteKey(HKEY_CURRENT_USER, "Software\\ORVANUME\\orvanume\\NUME_Options"));
    HKEY maximum = nullptr;
    results.push_back(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, MAXIMUM_ALLOWED, &maximum));
    results.push_back(
        RegSetValueEx(maximum, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), 4));
    RegCloseKey(maximum);
    RegCloseKey(options);
    RegCloseKey(software);
    return results;
}

const std::vector<LSTATUS> kReadOnlyResults = {
    ERROR_ACCESS_DENIED,     // Software for reading and writing
    ERROR_SUCCESS,           // Software for reading
    ERROR_SUCCESS,           // the settings key for reading
    ERROR_SUCCESS,           // the value
    7,                       // ... as stored
    ERROR_SUCCESS,           // an existing key "created" for reading
    REG_OPENED_EXISTING_KEY, // ... is opened
    ERROR_ACCESS_DENIED,     // an existing key for writing
    ERROR_ACCESS_DENIED,     // a new key
    ERROR_ACCESS_DENIED,     // a value
    ERROR_ACCESS_DENIED,     // deleting a key
    ERROR_SUCCESS,           // the most that is allowed
    ERROR_ACCESS_DENIED,     // ... is not writing
};

class ReadOnlyHive : public testing::Test
{
protected:
    void SetUp() override
    {
        m_user = ordinary_user();
        if (!m_user)
            GTEST_SKIP() << "running as root with no unprivileged user to become";
        give_to(m_hive.folder().string(), *m_user);
        const std::string folder = m_hive.folder().string();
        const auto reach = run_in_child(
            [&] { return std::vector<LSTATUS>{::access(folder.c_str(), W_OK | X_OK)}; }, m_user);
        if (reach != std::vector<LSTATUS>{0})
            GTEST_SKIP() << "the unprivileged user cannot reach " << folder;
    }

    // Sets the modes, hands everything to the user and runs the calls as that user.
    std::vector<LSTATUS> run(const std::string& file_mode_of, mode_t file_mode, mode_t folder_mode)
    {
        // An empty path changes only the folder.
        if (!file_mode_of.empty())
        {
            give_to(file_mode_of, *m_user);
            ::chmod(file_mode_of.c_str(), file_mode);
        }
        give_to(m_hive.folder().string(), *m_user);
        ::chmod(m_hive.folder().c_str(), folder_mode);
        auto results = run_in_child(read_only_calls, m_user);
        ::chmod(m_hive.folder().c_str(), 0700);
        return results;
    }

    TempHive m_hive;
    std::optional<OrdinaryUser> m_user;
};

TEST_F(ReadOnlyHive, FileTheUserMayOnlyRead)
{
    m_hive.write(kSettings);
    const auto before = listing(m_hive.folder());
    EXPECT_EQ(run(m_hive.path(), 0400, 0700), kReadOnlyResults);
    EXPECT_EQ(m_hive.read(), kSettings);
    EXPECT_EQ(listing(m_hive.folder()), before) << "no lock or temporary file either";
}

TEST_F(ReadOnlyHive, FolderTheUserMayOnlyRead)
{
    m_hive.write(kSettings);
    const auto before = listing(m_hive.folder());
    // The file mode still allows writing; only the folder's 0500 stands in the way, and that alone
    // must refuse every change.
    EXPECT_EQ(run(m_hive.path(), 0600, 0500), kReadOnlyResults);
    EXPECT_EQ(m_hive.read(), kSettings);
    EXPECT_EQ(listing(m_hive.folder()), before);
}

TEST_F(ReadOnlyHive, NoHiveYetInAFolderTheUserMayOnlyRead)
{
    // m_user is set here: GTEST_SKIP in SetUp stops the test before its body runs.
    give_to(m_hive.folder().string(), *m_user);
    ::chmod(m_hive.folder().c_str(), 0500);
    const auto results = run_in_child(
        []
        {
            HKEY key = nullptr;
            return std::vector<LSTATUS>{
                RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key),
                RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ | KEY_WRITE, &key),
                RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\ORVANUME", 0, nullptr, 0, KEY_READ,
                               nullptr, &key, nullptr)};
        },
        m_user);
    ::chmod(m_hive.folder().c_str(), 0700);
    // With no file, reading Software succeeds as on a fresh hive, while even a create asked only
    // for reading is refused, and no file appears.
    EXPECT_EQ(results,
              (std::vector<LSTATUS>{ERROR_SUCCESS, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED}));
    EXPECT_TRUE(listing(m_hive.folder()).empty());
}

TEST_F(ReadOnlyHive, FileTheUserMayNotRead)
{
    m_hive.write(kSettings);
    give_to(m_hive.path(), *m_user);
    ::chmod(m_hive.path().c_str(), 0200);
    give_to(m_hive.folder().string(), *m_user);
    const auto results = run_in_child(
        []
        {
            HKEY key = nullptr;
            const DWORD zero = 0;
            return std::vector<LSTATUS>{
                RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key),
                RegSetValueEx(HKEY_CURRENT_USER, "x", 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&zero), 4)};
        },
        m_user);
    EXPECT_EQ(results, (std::vector<LSTATUS>{ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED}));
    ::chmod(m_hive.path().c_str(), 0600);
    EXPECT_EQ(m_hive.read(), kSettings);
}

TEST(HiveWithoutSoftware, SettingsCannotBeOpened)
{
    TempHive hive;
    const std::string text = kHeader + "[HKEY_CURRENT_USER\\Other]\n\"a\"=dword:00000001\n";
    hive.write(text);
    HKEY key = nullptr;
    // Neither spelling is found and the text stays as written: a hive that parses but lacks
    // Software is not replaced with a fresh one.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software", 0, KEY_WRITE | KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(hive.read(), text);
}

} // namespace
