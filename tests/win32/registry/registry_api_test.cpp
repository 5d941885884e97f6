// The registry functions over a hive file of the test's own: reading values of every type
// and size, the framework's settings path, names, handles, rights and deletion.
#include "scoped_environment.h"
#include "temp_hive.h"

#include "registry/hive_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

using namespace orva::registry;

namespace
{

// Every hive text starts with this header and a blank line, and the expected file in
// WrittenValueIsReadBackAndKeysKeepTheirCase shows that a written hive starts with it too.
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";
// One key holds a dword, a string, binaries of four, five and one byte, and a default value
// written as @. Software\Empty has no values at all, which the "no default value" case relies on.
const std::string kSettings = kHeader +
                              "[HKEY_CURRENT_USER\\Software\\ORVANUME\\orvanume\\NUME_Options]\n"
                              "\"ColorMode\"=dword:00000007\n"
                              "\"Text\"=\"abc\"\n"
                              "\"Bin4\"=hex:01,00,00,00\n"
                              "\"Long\"=hex:01,02,03,04,05\n"
                              "\"Short\"=hex:09\n"
                              "@=\"dflt\"\n\n"
                              "[HKEY_CURRENT_USER\\Software\\Empty]\n";

// This marker means that no buffer is offered. No real offer reaches it, because the test's buffer
// is 16 bytes.
constexpr DWORD kNoBuffer = 0xffffffff;

// One row of the query table. rc is the expected status, and type and size are the expected
// outputs. data holds the expected leading bytes of the buffer, and an empty data leaves the
// buffer unchecked.
struct QueryCase
{
    const char* why;
    const char* key;
    const char* value;
    DWORD buffer; // bytes offered, or kNoBuffer to ask for the size only
    LSTATUS rc;
    DWORD type;
    DWORD size;
    std::vector<BYTE> data;
};

// The path is relative to HKEY_CURRENT_USER and names the first section of kSettings.
const char* const kOptions = "Software\\ORVANUME\\orvanume\\NUME_Options";

// The rows fix the size rules. A string's size counts its NUL, so "abc" is 4. A buffer that is too
// small gives ERROR_MORE_DATA but still reports the full type and size, for example 5 for Long. A
// null data pointer with size 0 gives ERROR_SUCCESS and only the size. A real pointer with size 0
// gives ERROR_MORE_DATA.
const std::vector<QueryCase> kQueryCases = {
    {"a dword", kOptions, "ColorMode", 4, ERROR_SUCCESS, REG_DWORD, 4, {7, 0, 0, 0}},
    {"names in another case",
     "SOFTWARE\\orvanume\\ORVANUME\\nume_options",
     "COLORMODE",
     4,
     ERROR_SUCCESS,
     REG_DWORD,
     4,
     {7, 0, 0, 0}},
    {"a string counts its NUL", kOptions, "Text", 4, ERROR_SUCCESS, REG_SZ, 4, {'a', 'b', 'c', 0}},
    {"a string in a bigger buffer",
     kOptions,
     "Text",
     16,
     ERROR_SUCCESS,
     REG_SZ,
     4,
     {'a', 'b', 'c', 0}},
    {"a string one byte short", kOptions, "Text", 3, ERROR_MORE_DATA, REG_SZ, 4, {}},
    {"the size alone", kOptions, "Text", kNoBuffer, ERROR_SUCCESS, REG_SZ, 4, {}},
    {"four binary bytes", kOptions, "Bin4", 4, ERROR_SUCCESS, REG_BINARY, 4, {1, 0, 0, 0}},
    {"five bytes into four", kOptions, "Long", 4, ERROR_MORE_DATA, REG_BINARY, 5, {}},
    {"one byte into four", kOptions, "Short", 4, ERROR_SUCCESS, REG_BINARY, 1, {9}},
    {"no buffer at all", kOptions, "ColorMode", 0, ERROR_MORE_DATA, REG_DWORD, 4, {}},
    {"the default value by NULL",
     kOptions,
     nullptr,
     8,
     ERROR_SUCCESS,
     REG_SZ,
     5,
     {'d', 'f', 'l', 't', 0}},
    {"the default value by \"\"",
     kOptions,
     "",
     8,
     ERROR_SUCCESS,
     REG_SZ,
     5,
     {'d', 'f', 'l', 't', 0}},
    {"a missing value", kOptions, "Nothing", 4, ERROR_FILE_NOT_FOUND, 0, 4, {}},
    {"no default value", "Software\\Empty", nullptr, 4, ERROR_FILE_NOT_FOUND, 0, 4, {}},
};

TEST(RegistryQuery, ValuesOfEveryTypeAndSize)
{
    // The file must hold kSettings before any key is opened, because the registry reads it on
    // open.
    TempHive hive;
    hive.write(kSettings);
    for (const QueryCase& c : kQueryCases)
    {
        // ASSERT_EQ inside the loop stops the whole test at the first failing row, and the trace
        // names that row.
        SCOPED_TRACE(c.why);
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, c.key, 0, KEY_READ, &key), ERROR_SUCCESS);
        DWORD type = 0;
        BYTE buffer[16] = {};
        // In the size-only row, size starts at 0 and the data pointer is null. Every other row
        // offers c.buffer bytes of the 16-byte buffer.
        DWORD size = c.buffer == kNoBuffer ? 0 : c.buffer;
        EXPECT_EQ(RegQueryValueEx(key, c.value, nullptr, &type,
                                  c.buffer == kNoBuffer ? nullptr : buffer, &size),
                  c.rc);
        // On ERROR_FILE_NOT_FOUND the table's type and size columns (0 and 4) carry no
        // expectation, so they are skipped.
        if (c.rc != ERROR_FILE_NOT_FOUND)
        {
            EXPECT_EQ(type, c.type);
            EXPECT_EQ(size, c.size);
        }
        // Only the first c.data.size() bytes are compared. On ERROR_MORE_DATA nothing in the
        // buffer is checked.
        if (!c.data.empty())
        {
            EXPECT_EQ(std::vector<BYTE>(buffer, buffer + c.data.size()), c.data);
        }
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
    // The whole file is compared byte for byte, so any rewrite or reformatting caused by opening,
    // reading or closing fails here.
    EXPECT_EQ(hive.read(), kSettings) << "reading changes nothing";
}

TEST(RegistryQuery, MissingKeysAreNotFound)
{
    TempHive hive;
    hive.write(kSettings);
    // The handle is preset to a non-null value, which proves that a failed open writes nullptr
    // into it.
    HKEY key = reinterpret_cast<HKEY>(0x1);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nowhere", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    // orvanum is a prefix of orvanume, so the lookup must match whole names and not prefixes.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\ORVANUME\\orvanum", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
}

// The framework's settings functions: open Software for reading and writing (never creating
// it), create the three keys below it, read four bytes, write a REG_DWORD.
struct SettingsPath
{
    // These hold the status of each of the four steps. Only section is asserted, because a failure
    // earlier leaves a null parent, and the next call refuses a null parent with
    // ERROR_INVALID_HANDLE, as StaleAndForeignHandlesAreRefused shows.
    LSTATUS software, company, app, section;
    // Entries 0, 1 and 2 belong to ORVANUME, the app key and NUME_Options in that order.
    DWORD dispositions[3];
    // The only handle kept open, closed by the destructor; it stays nullptr if the section step
    // failed.
    HKEY options = nullptr;

    // Each step takes the previous step's handle as its parent. The three intermediate handles are
    // closed at the end, while options stays open.
    void open(const char* app_name)
    {
        HKEY soft = nullptr, company_key = nullptr, app_key = nullptr;
        // Software can be opened even before the hive file exists, and the lower-case spelling
        // finds it because names compare without case.
        software = RegOpenKeyEx(HKEY_CURRENT_USER, "software", 0, KEY_WRITE | KEY_READ, &soft);
        company = RegCreateKeyEx(soft, "ORVANUME", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_WRITE | KEY_READ, nullptr, &company_key, &dispositions[0]);
        app = RegCreateKeyEx(company_key, app_name, 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_WRITE | KEY_READ, nullptr, &app_key, &dispositions[1]);
        section = RegCreateKeyEx(app_key, "NUME_Options", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_WRITE | KEY_READ, nullptr, &options, &dispositions[2]);
        // Closing the parents leaves the options handle in use by the tests.
        RegCloseKey(app_key);
        RegCloseKey(company_key);
        RegCloseKey(soft);
    }
    // If open never ran or failed, options is nullptr, and the close returns ERROR_INVALID_HANDLE,
    // which is ignored.
    ~SettingsPath() { RegCloseKey(options); }
};

TEST(RegistrySettings, FirstRunCreatesTheKeysWithoutAValue)
{
    TempHive hive;
    // No file exists yet, so the first change has to create it.
    ASSERT_FALSE(hive.exists());
    {
        // The inner scope ends SettingsPath, closing options before the file is examined.
        SettingsPath path;
        path.open("orvanume");
        ASSERT_EQ(path.section, ERROR_SUCCESS);
        EXPECT_EQ(path.dispositions[0], static_cast<DWORD>(REG_CREATED_NEW_KEY));
        EXPECT_EQ(path.dispositions[1], static_cast<DWORD>(REG_CREATED_NEW_KEY));
        EXPECT_EQ(path.dispositions[2], static_cast<DWORD>(REG_CREATED_NEW_KEY));
        // The new key has no values, so reading ColorMode finds nothing, because creating keys
        // adds no default value.
        DWORD value = 0, type = 0, size = sizeof value;
        EXPECT_EQ(RegQueryValueEx(path.options, "ColorMode", nullptr, &type,
                                  reinterpret_cast<BYTE*>(&value), &size),
                  ERROR_FILE_NOT_FOUND);
    }
    struct stat status
    {
    };
    ASSERT_EQ(::stat(hive.path().c_str(), &status), 0);
    // The file is created readable and writable by its owner only.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    const auto root = ParseHive(hive.read());
    ASSERT_TRUE(root.has_value());
    const std::vector<std::string> options = {"Software", "ORVANUME", "orvanume", "NUME_Options"};
    const Key* key = FindKey(*root, options);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->values.empty());
    // FindKey matches without case. The stored name keeps the spelling "Software" even though open
    // asked for "software".
    EXPECT_EQ(FindKey(*root, std::vector<std::string>{"software"})->name, "Software");
}

TEST(RegistrySettings, WrittenValueIsReadBackAndKeysKeepTheirCase)
{
    TempHive hive;
    // The existing keys are spelled differently from what open asks for, so all three creates must
    // open them rather than add siblings.
    hive.write(kHeader + "[HKEY_CURRENT_USER\\Software\\OrvaNume\\ORVANUME\\nume_options]\n");
    SettingsPath path;
    path.open("orvanume");
    ASSERT_EQ(path.section, ERROR_SUCCESS);
    for (DWORD disposition : path.dispositions)
        EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    const DWORD zero = 0;
    ASSERT_EQ(RegSetValueEx(path.options, "ColorMode", 0, REG_DWORD,
                            reinterpret_cast<const BYTE*>(&zero), 4),
              ERROR_SUCCESS);
    // The value is preset to 5, so reading 0 proves the written dword came back. The name is also
    // spelled differently from the one written.
    DWORD value = 5, type = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueEx(path.options, "colormode", nullptr, &type,
                              reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    // Each ancestor, including HKEY_CURRENT_USER itself, is written as its own section followed by
    // a blank line. Keys keep the file's spelling, and the dword is written as eight hex digits.
    EXPECT_EQ(hive.read(), kHeader +
                               "[HKEY_CURRENT_USER]\n\n[HKEY_CURRENT_USER\\Software]\n\n"
                               "[HKEY_CURRENT_USER\\Software\\OrvaNume]\n\n"
                               "[HKEY_CURRENT_USER\\Software\\OrvaNume\\ORVANUME]\n\n"
                               "[HKEY_CURRENT_USER\\Software\\OrvaNume\\ORVANUME\\nume_options]\n"
                               "\"ColorMode\"=dword:00000000\n\n");
}

TEST(RegistrySettings, ValueNamesKeepTheirFirstSpelling)
{
    TempHive hive;
    HKEY key = nullptr;
    // Passing 0 for the options means REG_OPTION_NON_VOLATILE, and the disposition pointer may be
    // null.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\App", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const BYTE one[] = {1}, two[] = {2, 2};
    ASSERT_EQ(RegSetValueEx(key, "Mode", 0, REG_BINARY, one, 1), ERROR_SUCCESS);
    // The second write, under a name differing only in case, replaces the first: its type and data
    // win, but the name keeps the first spelling.
    ASSERT_EQ(RegSetValueEx(key, "MODE", 0, REG_DWORD, two, 2), ERROR_SUCCESS);
    RegCloseKey(key);
    const auto root = ParseHive(hive.read());
    ASSERT_TRUE(root.has_value());
    const Key* app = FindKey(*root, std::vector<std::string>{"Software", "App"});
    ASSERT_NE(app, nullptr);
    ASSERT_EQ(app->values.size(), 1u);
    EXPECT_EQ(app->values[0], (Value{"Mode", REG_DWORD, {2, 2}}));
}

TEST(RegistryNames, AwkwardNamesStayInTheirPlace)
{
    TempHive hive;
    // These names carry quotes, brackets, newlines, the @ used for the default value in the file,
    // and backslashes. Each must come back as an ordinary value name after a round trip through
    // the file.
    const std::vector<std::string> names = {"a\"]\n[HKEY_CURRENT_USER", "%5d[",
                                            "x\r\n\"y\"=dword:1", "@", "\\\\"};
    HKEY key = nullptr;
    // The backslashes split this into nested keys; none of them may surface elsewhere.
    const std::string path = "Software\\a\"]\n[HKEY_CURRENT_USER\\Evil]\n\"v\"=\"w";
    // The call creates three nested keys at once: Software, a"]\n[HKEY_CURRENT_USER, and
    // Evil]\n"v"="w.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    for (const std::string& name : names)
    {
        // The size counts the NUL, so each value's data is its own name.
        const DWORD size = static_cast<DWORD>(name.size() + 1);
        ASSERT_EQ(RegSetValueEx(key, name.c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(name.c_str()), size),
                  ERROR_SUCCESS);
    }
    RegCloseKey(key);

    const auto root = ParseHive(hive.read());
    ASSERT_TRUE(root.has_value());
    // A single subkey and no values at the root mean that no name broke out into a new top-level
    // section or a root value.
    ASSERT_EQ(root->subkeys.size(), 1u);
    EXPECT_TRUE(root->values.empty());
    // The values are read back through a fresh open of the same path, and each must equal its
    // name.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    for (const std::string& name : names)
    {
        char buffer[64] = {};
        DWORD size = sizeof buffer;
        EXPECT_EQ(RegQueryValueEx(key, name.c_str(), nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(buffer), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(std::string(buffer), name);
    }
    const std::vector<std::string> chain = {"Software", "a\"]\n[HKEY_CURRENT_USER",
                                            "Evil]\n\"v\"=\"w"};
    const Key* last = FindKey(*root, chain);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->values.size(), names.size());
    // Each level of the chain has exactly one subkey, so no piece of a name split off into another
    // key.
    EXPECT_EQ(FindKey(*root, std::span(chain).first(1))->subkeys.size(), 1u);
    EXPECT_EQ(FindKey(*root, std::span(chain).first(2))->subkeys.size(), 1u);
    RegCloseKey(key);
}

TEST(RegistryNames, MalformedPathsAndNames)
{
    TempHive hive;
    HKEY key = nullptr;
    // A key name of 256 characters, which is refused below with ERROR_INVALID_PARAMETER.
    const std::string too_long(256, 'k');
    // A leading backslash, or an empty name between two backslashes, is a bad path. The too-long
    // name, a null path, the volatile option and a null output pointer are bad parameters.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "\\Software", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "\\Software", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\\\x", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, ("Software\\" + too_long).c_str(), 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, nullptr, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\V", 0, nullptr, REG_OPTION_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, nullptr),
              ERROR_INVALID_PARAMETER);
    // None of the failed calls writes anything, so the file is still absent.
    EXPECT_FALSE(hive.exists()) << "no failed call writes";

    // A trailing backslash and an empty path are the key itself.
    DWORD disposition = 0;
    // Software is found as an existing key even though the hive has no file.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    HKEY same = nullptr;
    // A null subkey path opens the same key again, with a new and distinct handle.
    ASSERT_EQ(RegOpenKeyEx(key, nullptr, 0, KEY_READ, &same), ERROR_SUCCESS);
    EXPECT_NE(same, key);
    RegCloseKey(same);
    DWORD size = 4;
    BYTE data[4];
    // The four calls are refused for a non-null reserved pointer, a data buffer without a size
    // pointer, a nonzero size without data, and a value name of 16384 characters.
    EXPECT_EQ(RegQueryValueEx(key, "v", reinterpret_cast<LPDWORD>(data), nullptr, data, &size),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueEx(key, "v", nullptr, nullptr, data, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueEx(key, "v", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueEx(key, std::string(16384, 'v').c_str(), 0, REG_BINARY, data, 4),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
    // Opening and closing existing keys writes nothing either.
    EXPECT_FALSE(hive.exists());
}

TEST(RegistryHandles, StaleAndForeignHandlesAreRefused)
{
    TempHive hive;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    int stack_object = 0;
    // The bad handles are a handle already closed, null, a stack address, an arbitrary number, and
    // two predefined roots other than HKEY_CURRENT_USER.
    const HKEY bad[] = {key,
                        nullptr,
                        reinterpret_cast<HKEY>(&stack_object),
                        reinterpret_cast<HKEY>(0x1234),
                        HKEY_LOCAL_MACHINE,
                        HKEY_CLASSES_ROOT};
    for (HKEY handle : bad)
    {
        // The handle's value names the failing row in the output.
        SCOPED_TRACE(reinterpret_cast<std::uintptr_t>(handle));
        HKEY out = nullptr;
        DWORD disposition = 0, size = 4;
        BYTE data[4] = {};
        EXPECT_EQ(RegOpenKeyEx(handle, "x", 0, KEY_READ, &out), ERROR_INVALID_HANDLE);
        EXPECT_EQ(
            RegCreateKeyEx(handle, "x", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &out, &disposition),
            ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegQueryValueEx(handle, "x", nullptr, nullptr, data, &size),
                  ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegSetValueEx(handle, "x", 0, REG_BINARY, data, 4), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteValue(handle, "x"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteKey(handle, "x"), ERROR_INVALID_HANDLE);
        // This close is refused too, including a second close of the handle closed above.
        EXPECT_EQ(RegCloseKey(handle), ERROR_INVALID_HANDLE);
    }
    // Closing the predefined HKEY_CURRENT_USER is accepted, unlike the other roots.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_FALSE(hive.exists());
}

TEST(RegistryHandles, RightsOfTheHandle)
{
    TempHive hive;
    HKEY reader = nullptr, setter = nullptr, child = nullptr;
    // Two handles to the same key with different rights: one can only read, the other can only set
    // values.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &reader), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_SET_VALUE, &setter),
              ERROR_SUCCESS);
    const BYTE data[] = {1, 2, 3, 4};
    // A KEY_READ handle may neither set nor delete a value.
    EXPECT_EQ(RegSetValueEx(reader, "v", 0, REG_BINARY, data, 4), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(reader, "v"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegSetValueEx(setter, "v", 0, REG_BINARY, data, 4), ERROR_SUCCESS);
    DWORD size = 4;
    BYTE out[4];
    // The setter may not query, but the reader sees the value the setter wrote through the other
    // handle.
    EXPECT_EQ(RegQueryValueEx(setter, "v", nullptr, nullptr, out, &size), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegQueryValueEx(reader, "v", nullptr, nullptr, out, &size), ERROR_SUCCESS);
    // Creating a subkey is a matter of the key's own permissions, not of the handle's rights.
    DWORD disposition = 0;
    EXPECT_EQ(
        RegCreateKeyEx(reader, "Child", 0, nullptr, 0, KEY_READ, nullptr, &child, &disposition),
        ERROR_SUCCESS);
    // The new key exists after the create even though the parent handle was opened read-only.
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    RegCloseKey(child);
    RegCloseKey(setter);
    RegCloseKey(reader);
}

TEST(RegistryDelete, KeysAndValues)
{
    TempHive hive;
    hive.write(kSettings);
    HKEY options = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kOptions, 0, KEY_ALL_ACCESS, &options),
              ERROR_SUCCESS);
    // Deleting by a name in another case removes the value, so a second delete finds nothing.
    EXPECT_EQ(RegDeleteValue(options, "colormode"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(options, "ColorMode"), ERROR_FILE_NOT_FOUND);
    // The refusal is ERROR_ACCESS_DENIED, not a missing key.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\ORVANUME"), ERROR_ACCESS_DENIED)
        << "it has subkeys";
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\ORVANUME\\orvanume\\Missing"),
              ERROR_FILE_NOT_FOUND);
    // An empty path names the root key itself, which cannot be deleted.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED) << "the root stays";
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, nullptr), ERROR_INVALID_PARAMETER);
    // The key is deleted by a differently cased path while the options handle on it is still open.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "software\\orvanume\\ORVANUME\\NUME_OPTIONS"),
              ERROR_SUCCESS);

    DWORD size = 4;
    BYTE data[4];
    const BYTE one[] = {1};
    // The open handle now answers ERROR_KEY_DELETED to query, set and create, but closing it still
    // succeeds.
    EXPECT_EQ(RegQueryValueEx(options, "Text", nullptr, nullptr, data, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegSetValueEx(options, "Text", 0, REG_BINARY, one, 1), ERROR_KEY_DELETED);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyEx(options, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(options), ERROR_SUCCESS);

    const auto root = ParseHive(hive.read());
    ASSERT_TRUE(root.has_value());
    // The deletion reached the file: NUME_Options is gone, while its parent remains.
    EXPECT_EQ(FindKey(*root,
                      std::vector<std::string>{"Software", "ORVANUME", "orvanume", "NUME_Options"}),
              nullptr);
    EXPECT_NE(FindKey(*root, std::vector<std::string>{"Software", "ORVANUME", "orvanume"}),
              nullptr);
}

TEST(RegistryLocation, ConfigFolderWhenNoHiveIsNamed)
{
    TempHive hive;
    orva::test::ScopedEnvironment environment;
    // With the hive variable unset, HivePath falls back to the config folders.
    environment.Unset(kHiveEnvironmentVariable);
    const std::string config = (hive.folder() / "config").string();
    // An absolute XDG_CONFIG_HOME gives orva-win32/user.reg under it.
    environment.Set("XDG_CONFIG_HOME", config);
    EXPECT_EQ(HivePath(), config + "/orva-win32/user.reg");
    // A relative XDG_CONFIG_HOME is ignored, and the path is built from HOME/.config instead.
    environment.Set("XDG_CONFIG_HOME", "relative/ignored");
    environment.Set("HOME", hive.folder().string());
    EXPECT_EQ(HivePath(), hive.folder().string() + "/.config/orva-win32/user.reg");

    // The folders are made on the first change, for the owner only.
    environment.Set("XDG_CONFIG_HOME", config);
    HKEY key = nullptr;
    // Creating the key is the first change, so it makes orva-win32 under config and writes
    // user.reg there.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\ORVANUME", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    struct stat status
    {
    };
    ASSERT_EQ(::stat((config + "/orva-win32").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat((config + "/orva-win32/user.reg").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

} // namespace
