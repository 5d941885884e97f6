// The hive under faults, at sizes too large for the test suite (whose checks of the same
// kind run in seconds):
//
//   hive_stress kill [ROUNDS] [BLOB_BYTES]  writers killed with SIGKILL in the middle of
//       writes, ROUNDS times (200); each write replaces a value of BLOB_BYTES bytes (4: a
//       small hive; 1048576 makes a hive of about 3 MB) that holds its generation in every
//       byte. After each kill the file must parse, hold one generation throughout, and
//       that generation must be the last one finished or the one being written.
//   hive_stress writers [WRITERS] [WRITES]  WRITERS processes (8) each make WRITES (1000)
//       writes of values of their own into one key at once; every write must be there.
//
// Each works in a fresh folder under $TMPDIR and removes it. The exit status is 0 when
// nothing was lost. bench/hive_figures.sh runs both at the sizes of the project's notes.
#include "registry/hive_file.h"
#include "registry/hive_location.h"
#include "registry/winreg.h"
#include "winerror.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace orva::registry;

namespace
{

struct Folder
{
    Folder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orva-stress-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        hive = path + "/user.reg";
        ::setenv(kHiveEnvironmentVariable, hive.c_str(), 1);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
    std::string hive;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int WaitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    return status;
}

int Kill(int rounds, std::size_t blob_bytes)
{
    Folder folder;
    std::mt19937 random(12345);
    int whole = 0, older = 0, newer = 0;
    double write_seconds = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round)
    {
        int reports[2];
        if (::pipe(reports) != 0)
            return 2;
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            ::close(reports[0]);
            for (DWORD generation = 1;; ++generation)
            {
                const std::vector<BYTE> data(blob_bytes, static_cast<BYTE>(generation));
                if (RegSetValueExA(HKEY_CURRENT_USER, "Blob", 0, REG_BINARY, data.data(),
                                   static_cast<DWORD>(data.size())) != ERROR_SUCCESS ||
                    ::write(reports[1], &generation, sizeof generation) !=
                        static_cast<ssize_t>(sizeof generation))
                    ::_exit(1);
            }
        }
        ::close(reports[1]);
        // After one to three reported writes, and a pause up to one write's time, so the
        // signal lands anywhere in the next write.
        DWORD done = 0;
        const auto first = std::chrono::steady_clock::now();
        const int writes = 1 + round % 3;
        for (int i = 0; i < writes; ++i)
            if (::read(reports[0], &done, sizeof done) != static_cast<ssize_t>(sizeof done))
                return 2;
        const double per_write = SecondsSince(first) / writes;
        write_seconds += per_write;
        std::uniform_real_distribution<double> pause(0, per_write);
        ::usleep(static_cast<useconds_t>(pause(random) * 1e6));
        ::kill(pid, SIGKILL);
        WaitFor(pid);
        // The last write the writer finished: it may have gone on during the pause.
        for (DWORD later = 0;
             ::read(reports[0], &later, sizeof later) == static_cast<ssize_t>(sizeof later);)
            done = later;
        ::close(reports[0]);

        // A whole file holds the last finished write or the one under way, no other.
        const auto root = ParseHive(ReadAll(folder.hive));
        const Value* blob = root ? root->FindValue("Blob") : nullptr;
        if (!blob || blob->data.size() != blob_bytes ||
            blob->data != std::vector<std::uint8_t>(blob_bytes, blob->data[0]) ||
            static_cast<BYTE>(blob->data[0] - static_cast<BYTE>(done)) > 1)
        {
            std::printf("round %d: the file is damaged or lost a finished write\n", round);
            continue;
        }
        ++whole;
        (blob->data[0] == static_cast<BYTE>(done) ? older : newer)++;
    }
    const auto size = std::filesystem::file_size(folder.hive);
    std::printf(
        "kill: %d of %d SIGKILLs during writes left a whole file (%d with the last finished "
        "value, %d with the one being written); hive %ju bytes, %.1f ms per "
        "write, %.1f s in all\n",
        whole, rounds, older, newer, static_cast<std::uintmax_t>(size),
        write_seconds / rounds * 1e3, SecondsSince(start));
    return whole == rounds ? 0 : 1;
}

int Writers(int writers, int writes)
{
    Folder folder;
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> pids;
    for (int id = 0; id < writers; ++id)
    {
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            HKEY key = nullptr;
            if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Stress", 0, nullptr, 0,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
                ::_exit(255);
            int failed = 0;
            for (int n = 0; n < writes; ++n)
            {
                const std::string name = 'w' + std::to_string(id) + '_' + std::to_string(n);
                const DWORD value = static_cast<DWORD>(n);
                failed += RegSetValueExA(key, name.c_str(), 0, REG_DWORD,
                                         reinterpret_cast<const BYTE*>(&value),
                                         sizeof value) != ERROR_SUCCESS;
            }
            ::_exit(failed > 254 ? 254 : failed);
        }
        pids.push_back(pid);
    }
    int failed = 0;
    for (const pid_t pid : pids)
    {
        const int status = WaitFor(pid);
        failed += WIFEXITED(status) ? WEXITSTATUS(status) : writes;
    }
    const double seconds = SecondsSince(start);

    const auto root = ParseHive(ReadAll(folder.hive));
    const Key* key =
        root ? FindKey(*root, std::vector<std::string>{"Software", "Stress"}) : nullptr;
    int present = 0;
    for (int id = 0; key && id < writers; ++id)
        for (int n = 0; n < writes; ++n)
        {
            const Value* value = key->FindValue('w' + std::to_string(id) + '_' + std::to_string(n));
            present += value && value->data == std::vector<std::uint8_t>{
                                                   static_cast<std::uint8_t>(n),
                                                   static_cast<std::uint8_t>(n >> 8), 0, 0};
        }
    const int total = writers * writes;
    std::printf("writers: %d writers x %d writes in %.1f s (%.2f ms a write); %d of %d writes "
                "lost, %d reported failed\n",
                writers, writes, seconds, seconds / total * 1e3, total - present, total, failed);
    return present == total ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "kill")
        return Kill(argc > 2 ? std::atoi(argv[2]) : 200,
                    argc > 3 ? static_cast<std::size_t>(std::atoll(argv[3])) : 4);
    if (what == "writers")
        return Writers(argc > 2 ? std::atoi(argv[2]) : 8, argc > 3 ? std::atoi(argv[3]) : 1000);
    std::fprintf(stderr, "usage: %s kill [ROUNDS] [BLOB_BYTES] | writers [WRITERS] [WRITES]\n",
                 argv[0]);
    return 2;
}
