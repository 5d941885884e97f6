// Two programs writing one hive at once, and a program killed while it writes: no change
// that was reported done is lost, and the file is always a whole one.
#include "child_process.h"
#include "temp_hive.h"

#include "registry/hive_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace orva::registry;

namespace
{

// Runs registry writes in child processes against one temporary hive, then parses the file
// directly with ParseHive and FindKey instead of going through the registry calls. In the first
// test two children write at the same time: each makes keys of its own and adds values to one
// shared key. In the second, a child keeps rewriting one large value and reports each finished
// write through a pipe until it is killed. The parent then knows the lowest generation the file
// must hold.
constexpr int kWritesPerProcess = 50;

// Creates or opens the key, sets one dword and closes the handle. It returns the first failing
// status, so the writer can stop at once.
LSTATUS write_number(const std::string& path, const char* name, DWORD number)
{
    HKEY key = nullptr;
    LSTATUS rc = RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                &key, nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    rc = RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                       sizeof number);
    RegCloseKey(key);
    return rc;
}

TEST(HiveConcurrency, TwoWritersLoseNothing)
{
    TempHive hive;
    // Gives, for a writer number, the work one child runs. Round n makes Writer<id>\Key<n> and
    // adds w<id>_<n> to Software\Shared, so writer 1 round 3 makes Writer1\Key3 and w1_3. Any
    // failed call makes the child return 1.
    auto writer = [](int id)
    {
        return [id]
        {
            for (int n = 0; n < kWritesPerProcess; ++n)
            {
                const std::string own =
                    "Software\\Writer" + std::to_string(id) + "\\Key" + std::to_string(n);
                const std::string name = 'w' + std::to_string(id) + '_' + std::to_string(n);
                if (write_number(own, "n", static_cast<DWORD>(n)) != ERROR_SUCCESS ||
                    write_number("Software\\Shared", name.c_str(), static_cast<DWORD>(n)) !=
                        ERROR_SUCCESS)
                    return 1;
            }
            return 0;
        };
    };
    // Both children start before either is waited for, so their writes overlap.
    const pid_t first = start_child(writer(1));
    const pid_t second = start_child(writer(2));
    EXPECT_EQ(wait_for_child(first), 0);
    EXPECT_EQ(wait_for_child(second), 0);

    const auto root = ParseHive(hive.read());
    ASSERT_TRUE(root.has_value());
    const Key* shared = FindKey(*root, std::vector<std::string>{"Software", "Shared"});
    ASSERT_NE(shared, nullptr);
    // Each writer adds 50 values with distinct names, so 100 shows that no value added by one
    // writer was lost to the other's write.
    EXPECT_EQ(shared->values.size(), 2u * kWritesPerProcess);
    for (int id = 1; id <= 2; ++id)
    {
        for (int n = 0; n < kWritesPerProcess; ++n)
        {
            const std::vector<std::string> path = {"Software", "Writer" + std::to_string(id),
                                                   "Key" + std::to_string(n)};
            const Key* key = FindKey(*root, path);
            ASSERT_NE(key, nullptr) << path[1] << "\\" << path[2];
            const Value* value = key->FindValue("n");
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->data,
                      (std::vector<std::uint8_t>{static_cast<std::uint8_t>(n), 0, 0, 0}));
            EXPECT_NE(shared->FindValue('w' + std::to_string(id) + '_' + std::to_string(n)),
                      nullptr);
        }
    }
}

// One value carries the generation in every byte, so a file mixing two writes would show.
constexpr std::size_t kBlobSize = 48 * 1024;

std::vector<BYTE> blob(DWORD generation)
{
    return std::vector<BYTE>(kBlobSize, static_cast<BYTE>(generation));
}

TEST(HiveConcurrency, KilledWriterLeavesAWholeFile)
{
    TempHive hive;
    for (int round = 0; round < 12; ++round)
    {
        SCOPED_TRACE(round);
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        const pid_t pid = start_child(
            [&]
            {
                ::close(reports[0]);
                // A generation goes down the pipe only after its set succeeded, so every number
                // the parent reads is a write that was reported done.
                for (DWORD generation = 1;; ++generation)
                {
                    const auto data = blob(generation);
                    if (RegSetValueEx(HKEY_CURRENT_USER, "Blob", 0, REG_BINARY, data.data(),
                                      static_cast<DWORD>(data.size())) != ERROR_SUCCESS ||
                        ::write(reports[1], &generation, sizeof generation) !=
                            static_cast<ssize_t>(sizeof generation))
                        return 1;
                }
            });
        ::close(reports[1]);
        // Kill after a varying number of finished writes, so the signal lands at different
        // points of the next one.
        DWORD done = 0;
        // Reads round % 4 + 1 reports before the kill. Round 5 waits for two, which leaves done at
        // the second generation reported.
        for (int i = 0; i <= round % 4; ++i)
            ASSERT_EQ(::read(reports[0], &done, sizeof done), static_cast<ssize_t>(sizeof done));
        ::kill(pid, SIGKILL);
        // SIGKILL cannot be caught, and the test expects wait_for_child to report -1 for a child
        // ended that way.
        EXPECT_EQ(wait_for_child(pid), -1);
        ::close(reports[0]);

        const auto root = ParseHive(hive.read());
        ASSERT_TRUE(root.has_value()) << "the file is whole";
        const Value* value = root->FindValue("Blob");
        ASSERT_NE(value, nullptr);
        ASSERT_EQ(value->data.size(), kBlobSize);
        // Only the first byte is compared with done; the next check requires every byte to equal
        // it.
        EXPECT_GE(value->data[0], static_cast<BYTE>(done)) << "a reported write survives";
        EXPECT_EQ(value->data, std::vector<std::uint8_t>(kBlobSize, value->data[0]));
    }

    // The next writer clears what the killed ones left behind.
    const BYTE one[] = {1};
    ASSERT_EQ(RegSetValueEx(HKEY_CURRENT_USER, "After", 0, REG_BINARY, one, 1), ERROR_SUCCESS);
    for (const auto& entry : std::filesystem::directory_iterator(hive.folder()))
    {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "user.reg" || name == "user.reg.lock") << name;
    }
}

} // namespace
