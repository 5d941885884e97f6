// The hive's size bound holds for writing as for reading: a change that would make the file
// larger than the reader accepts fails as on a full registry, with ERROR_NOT_ENOUGH_QUOTA and
// one line on standard error, and leaves the file exactly as it was, so that the next start
// still reads the stored settings. A change that stays within, to the last byte, is made.
#include "child_process.h"
#include "temp_hive.h"
#include "test_names.h"

#include "registry/hive_file.h"
#include "registry/hive_read.h"
#include "registry/hive_tree.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using orva::registry::Key;
using orva::registry::kMaxHiveBytes;
using orva::registry::SerialiseHive;

const std::vector<std::uint8_t> kZero = {0, 0, 0, 0};
const std::vector<std::uint8_t> kOne = {1, 0, 0, 0};

Key& Program(Key& root)
{
    return root.AddSubkey("Software").AddSubkey("ORVANUME");
}

// The program's key with its colour and a string taking up the room left; written by hand,
// it also holds a binary value on one line, which the writer would wrap.
std::string HiveFile(std::size_t bytes, bool by_hand)
{
    const auto text_with = [by_hand](std::size_t padding)
    {
        Key root = orva::registry::FreshHive();
        Key& program = Program(root);
        program.SetValue("ColorMode", REG_DWORD, kZero);
        std::vector<std::uint8_t> room(padding, 'x');
        room.push_back(0);
        program.SetValue("Room", REG_SZ, room);
        if (by_hand)
            program.SetValue("Blob", REG_BINARY, std::vector<std::uint8_t>(100, 0xAB));
        std::string text = SerialiseHive(root);
        for (std::size_t wrap; by_hand && (wrap = text.find("\\\n  ")) != std::string::npos;)
            text.erase(wrap, 4);
        return text;
    };
    return text_with(bytes - text_with(0).size());
}

// How much a new dword value adds to the file.
std::size_t NewValueBytes()
{
    Key root = orva::registry::FreshHive();
    const std::size_t before = SerialiseHive(root).size();
    root.SetValue("Extra", REG_DWORD, kOne);
    return SerialiseHive(root).size() - before;
}

DWORD ColorModeIn(HKEY program)
{
    DWORD value = 0xFFFFFFFF, size = sizeof value;
    RegQueryValueEx(program, "ColorMode", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    return value;
}

struct BoundCase
{
    const char* name;
    std::size_t bytes; // the file's size before the change
    bool by_hand;
    // The value set to 1 in the program's key; nullptr: a new key is made there instead.
    const char* value;
    LSTATUS expected;
};

void PrintTo(const BoundCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<BoundCase> kBoundCases = {
    {"a new value well within the bound", 4096, false, "Extra", ERROR_SUCCESS},
    {"a new value reaching the bound", kMaxHiveBytes - NewValueBytes(), false, "Extra",
     ERROR_SUCCESS},
    {"a new value one byte past the bound", kMaxHiveBytes - NewValueBytes() + 1, false, "Extra",
     ERROR_NOT_ENOUGH_QUOTA},
    {"at the bound a value of the same size", kMaxHiveBytes, false, "ColorMode", ERROR_SUCCESS},
    {"at the bound a new value", kMaxHiveBytes, false, "Extra", ERROR_NOT_ENOUGH_QUOTA},
    {"at the bound a new key", kMaxHiveBytes, false, nullptr, ERROR_NOT_ENOUGH_QUOTA},
    {"at the bound by hand a value of the same size the writer lays out longer", kMaxHiveBytes,
     true, "ColorMode", ERROR_NOT_ENOUGH_QUOTA},
};

class HiveBound : public testing::TestWithParam<BoundCase>
{
};

TEST_P(HiveBound, NoChangeWritesWhatTheReaderWouldRefuse)
{
    const BoundCase& c = GetParam();
    TempHive hive;
    const std::string before = HiveFile(c.bytes, c.by_hand);
    ASSERT_EQ(before.size(), c.bytes);
    if (c.by_hand)
    {
        ASSERT_GT(SerialiseHive(orva::registry::ParseHive(before).value()).size(), c.bytes);
    }
    hive.write(before);

    // In a child, so that its one line is its own.
    std::string errors;
    const auto results = run_in_child(
        [&c]() -> std::vector<LSTATUS>
        {
            HKEY program = nullptr;
            const LSTATUS opened = RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\ORVANUME", 0,
                                                KEY_READ | KEY_WRITE, &program);
            HKEY made = nullptr;
            const LSTATUS changed =
                c.value != nullptr ? RegSetValueEx(program, c.value, 0, REG_DWORD, kOne.data(), 4)
                                   : RegCreateKeyEx(program, "New", 0, nullptr, 0, KEY_READ,
                                                    nullptr, &made, nullptr);
            return {opened, changed};
        },
        std::nullopt, &errors);
    EXPECT_EQ(results, (std::vector<LSTATUS>{ERROR_SUCCESS, c.expected}));

    const std::string after = hive.read();
    HKEY program = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\ORVANUME", 0, KEY_READ, &program),
              ERROR_SUCCESS);
    if (c.expected == ERROR_SUCCESS)
    {
        EXPECT_LE(after.size(), kMaxHiveBytes);
        EXPECT_EQ(errors, "");
        if (c.value != nullptr)
        {
            DWORD value = 0, size = sizeof value;
            EXPECT_EQ(RegQueryValueEx(program, c.value, nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(&value), &size),
                      ERROR_SUCCESS);
            EXPECT_EQ(value, 1u);
        }
    }
    else
    {
        EXPECT_TRUE(after == before) << "the file was changed";
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find("would make it larger than 16 MiB"), std::string::npos) << errors;
        EXPECT_EQ(ColorModeIn(program), 0u) << "the stored colour is still read";
    }
    RegCloseKey(program);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HiveBound, testing::ValuesIn(kBoundCases),
                         orva::test::TestNameOf<BoundCase>);

} // namespace
