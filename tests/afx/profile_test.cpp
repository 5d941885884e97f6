// The profile functions against a hive of the test's own: what GetProfileInt reads from each
// kind of stored value and from hives it may not or cannot change, what WriteProfileInt
// stores, which keys exist afterwards, and that every key opened is closed again.
#include "afxwin.h"

#include "../win32/registry/child_process.h"
#include "../win32/registry/temp_hive.h"

#include "registry/key_handles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr const char* kAppName = "ProfileTest";
constexpr const char* kSection = "NUME_Options";
constexpr const char* kEntry = "ColorMode";
constexpr const char* kSectionPath = "Software\\ORVANUME\\ProfileTest\\NUME_Options";
constexpr int kDefault = 99; // stored nowhere below, so a default cannot pass for a value

const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";

std::string SettingsWith(const std::string& valueLine)
{
    return kHeader + "[HKEY_CURRENT_USER\\" + kSectionPath + "]\n" + valueLine + "\n";
}

// The handles the registry hands out count up; a probe before and after a call brackets
// every handle the call opened.
HKEY ProbeHandle()
{
    HKEY probe = orva::registry::AddKeyHandle({});
    orva::registry::RemoveKeyHandle(probe);
    return probe;
}

int KeysLeftOpenBy(const std::function<void()>& call)
{
    const auto first = reinterpret_cast<std::uintptr_t>(ProbeHandle());
    call();
    const auto last = reinterpret_cast<std::uintptr_t>(ProbeHandle());
    int open = 0;
    for (std::uintptr_t h = first + 4; h < last; h += 4)
        if (orva::registry::FindKeyHandle(reinterpret_cast<HKEY>(h)))
            ++open;
    return open;
}

// One application object per call, as a program has: name, registry key, one access.
// Gives the call's result and the number of keys it left open.
std::vector<LSTATUS> ReadSetting()
{
    UINT value = 0;
    const int open = KeysLeftOpenBy(
        [&]
        {
            CWinApp app(kAppName);
            app.SetRegistryKey("ORVANUME");
            value = app.GetProfileInt(kSection, kEntry, kDefault);
        });
    return {static_cast<LSTATUS>(value), open};
}

std::vector<LSTATUS> WriteZero()
{
    BOOL written = FALSE;
    const int open = KeysLeftOpenBy(
        [&]
        {
            CWinApp app(kAppName);
            app.SetRegistryKey("ORVANUME");
            written = app.WriteProfileInt(kSection, kEntry, 0);
        });
    return {static_cast<LSTATUS>(written), open};
}

enum class Access
{
    Owner,
    ReadOnly, // the file belongs to an ordinary user who may only read it
};

// What the hive holds after the read.
enum class AfterRead
{
    Unchanged,        // byte for byte
    PathWithoutValue, // the keys down to the section were made; no value was
};

struct ProfileCase
{
    const char* name;
    std::optional<std::string> hive; // nullopt: no hive file yet
    Access access;
    UINT read;
    AfterRead afterRead;
    BOOL written; // by WriteProfileInt of 0, on the same starting hive
};

const std::vector<ProfileCase> kCases = {
    {"first run: no hive file", std::nullopt, Access::Owner, kDefault, AfterRead::PathWithoutValue,
     TRUE},
    {"a fresh hive's empty Software", kHeader + "[HKEY_CURRENT_USER\\Software]\n", Access::Owner,
     kDefault, AfterRead::PathWithoutValue, TRUE},
    {"the section without the value", SettingsWith(""), Access::Owner, kDefault,
     AfterRead::Unchanged, TRUE},
    {"REG_DWORD 0", SettingsWith("\"ColorMode\"=dword:00000000"), Access::Owner, 0,
     AfterRead::Unchanged, TRUE},
    {"REG_DWORD 1", SettingsWith("\"ColorMode\"=dword:00000001"), Access::Owner, 1,
     AfterRead::Unchanged, TRUE},
    {"REG_DWORD 7", SettingsWith("\"ColorMode\"=dword:00000007"), Access::Owner, 7,
     AfterRead::Unchanged, TRUE},
    {"REG_DWORD, every name in other case",
     kHeader + "[HKEY_CURRENT_USER\\SOFTWARE\\orvanume\\PROFILETEST\\nume_options]\n"
               "\"COLORMODE\"=dword:00000007\n",
     Access::Owner, 7, AfterRead::Unchanged, TRUE},
    {"REG_BINARY 01 00 00 00", SettingsWith("\"ColorMode\"=hex:01,00,00,00"), Access::Owner, 1,
     AfterRead::Unchanged, TRUE},
    {"REG_BINARY of five bytes", SettingsWith("\"ColorMode\"=hex:01,00,00,00,00"), Access::Owner,
     kDefault, AfterRead::Unchanged, TRUE},
    {"REG_QWORD 1", SettingsWith("\"ColorMode\"=hex(b):01,00,00,00,00,00,00,00"), Access::Owner,
     kDefault, AfterRead::Unchanged, TRUE},
    // Shorter data: its bytes, zero-extended little-endian.
    {"REG_BINARY 07 01", SettingsWith("\"ColorMode\"=hex:07,01"), Access::Owner, 0x0107,
     AfterRead::Unchanged, TRUE},
    {"REG_BINARY of no bytes", SettingsWith("\"ColorMode\"=hex:"), Access::Owner, 0,
     AfterRead::Unchanged, TRUE},
    {"REG_SZ \"1\": the bytes '1' and NUL", SettingsWith("\"ColorMode\"=\"1\""), Access::Owner,
     0x31, AfterRead::Unchanged, TRUE},
    {"a hive the user may only read", SettingsWith("\"ColorMode\"=dword:00000000"),
     Access::ReadOnly, kDefault, AfterRead::Unchanged, FALSE},
    {"no Software key", kHeader + "[HKEY_CURRENT_USER\\Other]\n\"a\"=dword:00000001\n",
     Access::Owner, kDefault, AfterRead::Unchanged, FALSE},
    // Kept aside by the registry, and a fresh hive in its place.
    {"a hive that cannot be parsed",
     kHeader + "[HKEY_CURRENT_USER\\Software\\ORVANUME\\ProfileTest\\NUME_Options\n"
               "\"ColorMode\"=dword:00000000\n",
     Access::Owner, kDefault, AfterRead::PathWithoutValue, TRUE},
};

// Runs the access on a hive holding the case's text, as the case's user.
std::optional<std::vector<LSTATUS>> RunOn(const TempHive& hive, const ProfileCase& c,
                                          std::vector<LSTATUS> (*access)())
{
    if (c.hive)
        hive.write(*c.hive);
    if (c.access == Access::Owner)
        return access();
    const std::optional<OrdinaryUser> user = ordinary_user();
    if (!user)
        return std::nullopt;
    give_to(hive.folder().string(), *user);
    give_to(hive.path(), *user);
    ::chmod(hive.path().c_str(), 0400);
    const std::string folder = hive.folder().string();
    if (run_in_child([&] { return std::vector<LSTATUS>{::access(folder.c_str(), R_OK | X_OK)}; },
                     user) != std::vector<LSTATUS>{0})
        return std::nullopt;
    auto results = run_in_child(access, user);
    ::chmod(hive.path().c_str(), 0600);
    return results;
}

struct StoredValue
{
    LSTATUS status = ERROR_SUCCESS;
    DWORD type = REG_NONE;
    DWORD size = 0;
    DWORD data = 0;
};

// The setting as the registry holds it, looked at without the profile functions.
std::optional<StoredValue> Stored()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kSectionPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    StoredValue v;
    v.size = sizeof v.data;
    v.status =
        RegQueryValueEx(key, kEntry, nullptr, &v.type, reinterpret_cast<BYTE*>(&v.data), &v.size);
    RegCloseKey(key);
    return v;
}

TEST(ProfileFunctions, ReadAndWriteOneSettingOnEachKindOfHive)
{
    for (const ProfileCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        {
            TempHive hive;
            const auto result = RunOn(hive, c, ReadSetting);
            if (!result)
            {
                std::printf("[ SKIPPED  ] %s: no ordinary user can reach the hive\n", c.name);
                continue;
            }
            ASSERT_EQ(result->size(), 2u);
            EXPECT_EQ(static_cast<UINT>((*result)[0]), c.read);
            EXPECT_EQ((*result)[1], 0) << "keys left open";
            if (c.afterRead == AfterRead::Unchanged)
                EXPECT_EQ(hive.read(), c.hive.value_or(""));
            else
            {
                const auto stored = Stored();
                ASSERT_TRUE(stored) << "the path down to the section exists";
                EXPECT_EQ(stored->status, ERROR_FILE_NOT_FOUND) << "and holds no value";
            }
        }
        {
            TempHive hive;
            const auto result = RunOn(hive, c, WriteZero);
            if (!result)
                continue;
            ASSERT_EQ(result->size(), 2u);
            EXPECT_EQ((*result)[0], c.written);
            EXPECT_EQ((*result)[1], 0) << "keys left open";
            if (c.written)
            {
                const auto stored = Stored();
                ASSERT_TRUE(stored);
                EXPECT_EQ(stored->status, ERROR_SUCCESS);
                EXPECT_EQ(stored->type, static_cast<DWORD>(REG_DWORD));
                EXPECT_EQ(stored->size, 4u);
                EXPECT_EQ(stored->data, 0u);
            }
            else
                EXPECT_EQ(hive.read(), c.hive.value_or(""));
        }
    }
}

// Before SetRegistryKey the settings would live in an .INI file, which this platform does
// not have: reads give the default, writes fail, and the registry is not touched.
TEST(ProfileFunctions, WithoutARegistryKeyNothingIsReadOrWritten)
{
    TempHive hive;
    CWinApp app(kAppName);
    EXPECT_EQ(app.m_pszRegistryKey, nullptr);
    EXPECT_EQ(app.GetProfileInt(kSection, kEntry, kDefault), static_cast<UINT>(kDefault));
    EXPECT_FALSE(app.WriteProfileInt(kSection, kEntry, 1));
    EXPECT_EQ(app.GetAppRegistryKey(), nullptr);
    EXPECT_EQ(app.GetSectionKey(kSection), nullptr);
    EXPECT_FALSE(hive.exists());
}

TEST(ProfileFunctions, TheKeysAreTheCallersToUseAndClose)
{
    TempHive hive;
    CWinApp app(kAppName);
    app.SetRegistryKey("ORVANUME");
    EXPECT_STREQ(app.m_pszRegistryKey, "ORVANUME");
    EXPECT_TRUE(app.WriteProfileInt(kSection, kEntry, -2));
    EXPECT_EQ(app.GetProfileInt(kSection, kEntry, kDefault), static_cast<UINT>(-2));

    HKEY section = app.GetSectionKey(kSection);
    ASSERT_NE(section, nullptr);
    DWORD data = 0, size = sizeof data;
    EXPECT_EQ(
        RegQueryValueEx(section, kEntry, nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(data, 0xFFFFFFFEu);
    EXPECT_EQ(RegCloseKey(section), ERROR_SUCCESS);

    HKEY appKey = app.GetAppRegistryKey();
    ASSERT_NE(appKey, nullptr);
    HKEY again = nullptr;
    EXPECT_EQ(RegOpenKeyEx(appKey, kSection, 0, KEY_READ, &again), ERROR_SUCCESS);
    RegCloseKey(again);
    EXPECT_EQ(RegCloseKey(appKey), ERROR_SUCCESS);
    EXPECT_EQ(app.GetSectionKey(nullptr), nullptr);
}

// The key's name from the program's string table; a string that is not there changes
// nothing.
TEST(ProfileFunctions, SetRegistryKeyTakesItsNameFromTheStringTable)
{
    CWinApp app(kAppName);
    app.SetRegistryKey(999u);
    EXPECT_EQ(app.m_pszRegistryKey, nullptr);
    app.SetRegistryKey(101u); // IDS_ABOUTBOX
    EXPECT_STREQ(app.m_pszRegistryKey, "&About ORVA NUMERIKA...");
    app.SetRegistryKey(999u);
    EXPECT_STREQ(app.m_pszRegistryKey, "&About ORVA NUMERIKA...");
}

} // namespace
