// Hives that cannot be parsed (cut short, empty, edited wrongly): the file is kept beside
// the hive under a name that says what it is and when, one line on standard error names
// both files, and a fresh hive takes its place, so settings are stored again. Where the
// file cannot be moved aside it is left exactly as it is and every call fails.
#include "child_process.h"
#include "temp_hive.h"

#include "registry/hive_aside.h"
#include "scoped_environment.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace std::string_literals;

// Writes damaged texts into temporary hives and runs a fixed set of registry calls against each in
// a child. It then inspects the folder and the captured standard error. The results must equal
// those on a new hive, which shows the damaged file was replaced rather than partly read. The
// folder must then hold the new hive, its lock and one copy of the damaged bytes. Other tests
// cover repeated damage, the time stamp in the kept name, and a folder the user may not write.
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";

// Every call a program could make, in an order that gives each a result of its own.
std::vector<LSTATUS> every_call()
{
    HKEY key = nullptr;
    DWORD disposition = 0, size = 4;
    BYTE data[4] = {};
    // Seven calls, the count checked against as_fresh before any damaged case runs.
    return {RegOpenKeyEx(HKEY_CURRENT_USER, "software", 0, KEY_WRITE | KEY_READ, &key),
            RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key),
            RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\ORVANUME", 0, nullptr, 0, KEY_ALL_ACCESS,
                           nullptr, &key, &disposition),
            RegQueryValueEx(HKEY_CURRENT_USER, "x", nullptr, nullptr, data, &size),
            RegSetValueEx(HKEY_CURRENT_USER, "x", 0, REG_BINARY, data, 4),
            RegDeleteValue(HKEY_CURRENT_USER, "x"),
            RegDeleteKey(HKEY_CURRENT_USER, "Software")};
}

// Each entry is damaged in one way: empty, another header, an unclosed section, a dword of ten or
// of seven digits, a continuation with nothing after it, UTF-16 text, a NUL inside a key name. The
// last two use the s suffix, because a plain literal would end the string at its first NUL byte.
const std::vector<std::string> kDamagedHives = {
    "",
    "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n",
    kHeader + "[HKEY_CURRENT_USER\\Software\n",
    kHeader + "[HKEY_CURRENT_USER\\Software]\n\"ColorMode\"=dword:1234567890\n",
    kHeader + "[HKEY_CURRENT_USER\\Software]\n\"ColorMode\"=dword:0000000\n",
    kHeader + "[HKEY_CURRENT_USER\\Software]\n\"ColorMode\"=hex:01,\\",
    "\xff\xfeW\0i\0n\0d\0o\0w\0s\0"s,
    "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Soft\0ware]\n"s,
};

// The files of the folder, by name, with what they hold.
std::map<std::string, std::string> files_in(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
}

bool is_kept_name(const std::string& name)
{
    // user.reg.unreadable-YYYYMMDDTHHMMSS, perhaps with -N after it
    const std::string prefix = "user.reg.unreadable-";
    // Needs the prefix and a 15-character stamp: eight digits, a T at index 8, then six digits.
    // Anything after the stamp, such as a -N count, is not checked.
    if (!name.starts_with(prefix) || name.size() < prefix.size() + 15)
        return false;
    const std::string stamp = name.substr(prefix.size(), 15);
    return stamp[8] == 'T' && std::all_of(stamp.begin(), stamp.begin() + 8, ::isdigit) &&
           std::all_of(stamp.begin() + 9, stamp.end(), ::isdigit);
}

std::vector<LSTATUS> fresh_hive_results()
{
    TempHive fresh;
    // The new TempHive exists for the whole child run, so these results come from a hive with
    // nothing damaged. They are the baseline every damaged case must match.
    return run_in_child(every_call);
}

TEST(DamagedHive, IsKeptAsideAndAFreshHiveTakesItsPlace)
{
    const std::vector<LSTATUS> as_fresh = fresh_hive_results();
    ASSERT_EQ(as_fresh.size(), 7u);
    for (const std::string& text : kDamagedHives)
    {
        SCOPED_TRACE(testing::PrintToString(text));
        TempHive hive;
        hive.write(text);
        std::string errors;
        EXPECT_EQ(run_in_child(every_call, std::nullopt, &errors), as_fresh);

        auto files = files_in(hive.folder());
        ASSERT_EQ(files.size(), 3u) << "the hive, its lock and the kept file";
        files.erase("user.reg.lock");
        ASSERT_TRUE(files.contains("user.reg"));
        files.erase("user.reg");
        // Once the hive and its lock are erased, the only entry left is the kept copy, named by
        // files.begin().
        const auto& [kept, held] = *files.begin();
        EXPECT_TRUE(is_kept_name(kept)) << kept;
        EXPECT_EQ(held, text) << "kept byte for byte";

        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find(hive.path() + " could not be parsed"), std::string::npos) << errors;
        EXPECT_NE(errors.find((hive.folder() / kept).string()), std::string::npos) << errors;
    }
}

TEST(DamagedHive, SettingsAreStoredAgainAfterward)
{
    TempHive hive;
    // Seven digits make the dword invalid, so the whole file is set aside and the create below
    // works on a fresh hive.
    hive.write(kHeader + "[HKEY_CURRENT_USER\\Software\\ORVANUME]\n\"ColorMode\"=dword:0000000\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\ORVANUME", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    DWORD mode = 7, size = sizeof mode;
    EXPECT_EQ(
        RegQueryValueEx(key, "ColorMode", nullptr, nullptr, reinterpret_cast<BYTE*>(&mode), &size),
        ERROR_FILE_NOT_FOUND)
        << "a damaged value is never read as another";
    const DWORD black = 0;
    ASSERT_EQ(RegSetValueEx(key, "ColorMode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&black),
                            sizeof black),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // The writer gives the root and every ancestor a section of its own followed by a blank line,
    // and pads the dword to eight digits.
    EXPECT_EQ(hive.read(), kHeader + "[HKEY_CURRENT_USER]\n\n[HKEY_CURRENT_USER\\Software]\n\n"
                                     "[HKEY_CURRENT_USER\\Software\\ORVANUME]\n"
                                     "\"ColorMode\"=dword:00000000\n\n");
}

TEST(DamagedHive, EachDamagedFileIsKeptUnderANameOfItsOwn)
{
    TempHive hive;
    const std::vector<std::string> texts = {"first damaged file", "second", "third"};
    for (const std::string& text : texts)
    {
        // None of these texts is a hive, so the open that follows sets it aside and starts fresh.
        // The next write then puts damaged text back in the hive's place.
        hive.write(text);
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    std::vector<std::string> kept;
    for (const auto& [name, held] : files_in(hive.folder()))
        if (is_kept_name(name))
            kept.push_back(held);
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = texts;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

TEST(DamagedHive, TheKeptNameSaysWhen)
{
    orva::test::ScopedEnvironment environment;
    // TZ is set to UTC and re-read by tzset so that local time and the UTC time given to timegm
    // agree, whichever of the two the name is built from.
    environment.Set("TZ", "UTC");
    ::tzset();
    std::tm when{};
    when.tm_year = 2026 - 1900;
    // tm_mon counts from zero, so 11 shows as 12 in the expected stamp. Unset seconds give the
    // closing 00.
    when.tm_mon = 11;
    when.tm_mday = 17;
    when.tm_hour = 10;
    when.tm_min = 15;
    EXPECT_EQ(orva::registry::AsideName("/home/u/.config/orva-win32/user.reg", ::timegm(&when)),
              "/home/u/.config/orva-win32/user.reg.unreadable-20261217T101500");
    environment.Unset("TZ");
    ::tzset();
}

TEST(DamagedHive, ThatCannotBeMovedIsLeftAsItIs)
{
    const auto user = ordinary_user();
    if (!user)
        GTEST_SKIP() << "running as root with no unprivileged user to become";
    TempHive hive;
    const std::string text = kDamagedHives[2];
    hive.write(text);
    // Both hive and folder belong to the user, and the folder is then made 0500. The user can read
    // the damaged file but can create no kept copy or new hive beside it.
    give_to(hive.path(), *user);
    give_to(hive.folder().string(), *user);
    ::chmod(hive.folder().c_str(), 0500);
    std::string errors;
    const auto results = run_in_child(every_call, user, &errors);
    ::chmod(hive.folder().c_str(), 0700);
    // The first four calls report ERROR_BADDB; setting a value, deleting a value and deleting a
    // key report ERROR_ACCESS_DENIED.
    EXPECT_EQ(results, (std::vector<LSTATUS>{ERROR_BADDB, ERROR_BADDB, ERROR_BADDB, ERROR_BADDB,
                                             ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED,
                                             ERROR_ACCESS_DENIED}));
    EXPECT_EQ(files_in(hive.folder()), (std::map<std::string, std::string>{{"user.reg", text}}));
    EXPECT_NE(errors.find(hive.path() + " cannot be parsed; the file is left as it is"),
              std::string::npos)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2)
        << "why it cannot be stored, and that it is left: " << errors;
}

} // namespace
