// The tree kept from the last read of the settings file: a file that another process has
// changed since is read again, whatever times it was given back, and never answered from
// what was kept.
#include "child_process.h"
#include "temp_hive.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

std::string Settings(char digit)
{
    return std::string("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\"
                       "Kept]\n\"n\"=dword:0000000") +
           digit + "\n";
}

std::optional<DWORD> ReadNumber()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Kept", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD number = 0;
    DWORD size = sizeof number;
    const LSTATUS rc =
        RegQueryValueEx(key, "n", nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::optional<DWORD>(number) : std::nullopt;
}

// Waits until the file was last changed long enough ago for a read of it to be kept.
void WaitUntilSettled(const std::string& path)
{
    struct stat status
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    for (;;)
    {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const auto since = std::chrono::seconds(now.tv_sec - status.st_ctim.tv_sec) +
                           std::chrono::nanoseconds(now.tv_nsec - status.st_ctim.tv_nsec);
        if (since > std::chrono::milliseconds(300))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The file's modification time set back to what it was before another process changed it.
void PutTimeBack(const std::string& path, const timespec& modified)
{
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

struct OtherWriter
{
    const char* name;
    // Changes the file at `path` to `text`, of the same size as before.
    std::function<int(const std::string& path, const std::string& text)> change;
    std::optional<DWORD> expected;
};

const OtherWriter kOtherWriters[] = {
    {"replaces it with a file of the same size and time",
     [](const std::string& path, const std::string& text)
     {
         const std::string next = path + ".next";
         FILE* out = std::fopen(next.c_str(), "wb");
         if (out == nullptr || std::fputs(text.c_str(), out) < 0 || std::fclose(out) != 0)
             return 1;
         return std::rename(next.c_str(), path.c_str()) == 0 ? 0 : 1;
     },
     2},
    {"rewrites it in place, its size and time kept",
     [](const std::string& path, const std::string& text)
     {
         const int file = ::open(path.c_str(), O_WRONLY);
         const bool written = file >= 0 && ::write(file, text.data(), text.size()) ==
                                               static_cast<ssize_t>(text.size());
         return written && ::close(file) == 0 ? 0 : 1;
     },
     2},
    {"removes it",
     [](const std::string& path, const std::string&)
     { return std::remove(path.c_str()) == 0 ? 0 : 1; },
     std::nullopt},
};

TEST(KeptHive, AFileAnotherProcessChangedIsReadAgain)
{
    for (const OtherWriter& writer : kOtherWriters)
    {
        SCOPED_TRACE(writer.name);
        TempHive hive;
        hive.write(Settings('1'));
        WaitUntilSettled(hive.path());
        struct stat before
        {
        };
        ASSERT_EQ(::stat(hive.path().c_str(), &before), 0);
        ASSERT_EQ(ReadNumber(), 1u);
        ASSERT_EQ(ReadNumber(), 1u) << "a second read of the same file";

        const std::string path = hive.path();
        const int changed = wait_for_child(start_child(
            [&]
            {
                const int result = writer.change(path, Settings('2'));
                PutTimeBack(path, before.st_mtim);
                return result;
            }));
        ASSERT_EQ(changed, 0);
        EXPECT_EQ(ReadNumber(), writer.expected);
    }
}

} // namespace
