/*
 * Checks GetModuleFileName and GetModuleHandle against the path of the running test binary as
 * Linux reports it through /proc/self/exe. own_path gives the expected text for every test. The
 * truncation cases check four things together: the returned count, the terminated text, the byte
 * just past the given size and the last error. The renamed-copy test runs the
 * ORVA_MODULE_NAME_PROBE program through a shell, once as built and once as a copy whose name
 * holds a space, and compares what it prints with the file's canonical path.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{

std::string own_path()
{
    // The /proc/self/exe link resolves to the absolute path of this process's executable, which is
    // the reference every GetModuleFileName result here is compared with.
    return fs::read_symlink("/proc/self/exe").string();
}

TEST(ModuleFileName, GivesTheRunningExecutablesPath)
{
    char buffer[4096];
    const DWORD length = GetModuleFileName(nullptr, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), own_path());
    EXPECT_EQ(length, own_path().size());
    EXPECT_EQ(GetModuleFileName(GetModuleHandle(nullptr), buffer, sizeof buffer), length);
}

TEST(ModuleFileName, TruncatesToTheBufferWithTheTerminator)
{
    const std::string path = own_path();
    const auto size = static_cast<DWORD>(path.size());
    struct Case
    {
        DWORD bufferSize;
        DWORD result;
        std::string text;
        DWORD error;
    };
    // With a path of `size` characters, a buffer of size+1 holds the path and its terminator, so
    // the result is size and no error is set. A smaller buffer keeps bufferSize-1 characters plus
    // a terminator and returns bufferSize: a buffer of 5 gives 4 characters and returns 5, and a
    // buffer of 1 gives "" and returns 1.
    const std::vector<Case> cases = {
        {size + 1, size, path, 0},
        {size, size, path.substr(0, size - 1), ERROR_INSUFFICIENT_BUFFER},
        {5, 5, path.substr(0, 4), ERROR_INSUFFICIENT_BUFFER},
        {1, 1, "", ERROR_INSUFFICIENT_BUFFER},
    };
    for (const auto& c : cases)
    {
        // The buffer is 8 bytes longer than any bufferSize and filled with 'X', so a write past
        // the given size shows up as a changed byte at buffer[c.bufferSize].
        std::string buffer(size + 8, 'X');
        // The error is cleared first so the success case can show that the call leaves the last
        // error at 0.
        SetLastError(0);
        EXPECT_EQ(GetModuleFileName(nullptr, buffer.data(), c.bufferSize), c.result)
            << c.bufferSize;
        EXPECT_EQ(std::string(buffer.c_str()), c.text) << c.bufferSize;
        EXPECT_EQ(buffer[c.bufferSize], 'X') << "wrote past the buffer";
        EXPECT_EQ(GetLastError(), c.error) << c.bufferSize;
    }
    char untouched = 'X';
    // A zero-sized buffer returns 0 and leaves the single byte behind the pointer unchanged.
    EXPECT_EQ(GetModuleFileName(nullptr, &untouched, 0), 0u);
    EXPECT_EQ(untouched, 'X');
}

TEST(ModuleHandle, NamesTheExecutableByItsFileName)
{
    const std::string file = fs::path(own_path()).filename().string();
    EXPECT_NE(GetModuleHandle(nullptr), nullptr);
    // Without an extension a module name means a ".dll"; a trailing point means none.
    EXPECT_EQ(GetModuleHandle((file + ".").c_str()), GetModuleHandle(nullptr));
    EXPECT_EQ(GetModuleHandle((own_path() + ".").c_str()), GetModuleHandle(nullptr));
    EXPECT_EQ(GetModuleHandle(file.c_str()), nullptr) << "taken for " << file << ".dll";
    SetLastError(0);
    EXPECT_EQ(GetModuleHandle("no-such-module.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

std::string run(const fs::path& program)
{
    // popen runs the command through the shell, so the path is single-quoted to keep the space in
    // "Renamed Copy" from splitting it. If popen fails, the pointer is null, the loop never runs
    // and the result is empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(('\'' + program.string() + '\'').c_str(), "r"),
                                               pclose);
    std::string output;
    std::array<char, 512> chunk;
    while (pipe && fgets(chunk.data(), static_cast<int>(chunk.size()), pipe.get()))
        output += chunk.data();
    // Only the one newline that the probe prints after the path is removed.
    if (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

TEST(ModuleFileName, ARenamedCopyReportsItsOwnName)
{
    // The folder name carries the process id, so runs of this test at the same time use separate
    // folders.
    const fs::path folder = fs::temp_directory_path() / ("orva_module_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path copy = folder / "Renamed Copy";
    fs::copy_file(ORVA_MODULE_NAME_PROBE, copy, fs::copy_options::overwrite_existing);

    // The expected text is the canonical path, so it is free of relative parts and links, and the
    // copy must report its own name, not the original's.
    EXPECT_EQ(run(ORVA_MODULE_NAME_PROBE), fs::canonical(ORVA_MODULE_NAME_PROBE).string());
    EXPECT_EQ(run(copy), fs::canonical(copy).string());
    fs::remove_all(folder);
}

} // namespace
