#include "hive_aside.h"

#include "hive_replacement.h"
#include "hive_target.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace orva::registry
{
namespace
{

// Like rename, but never over an existing file: a kept hive is never replaced.
int RenameWithoutReplacing(const std::string& from, const std::string& to)
{
    // glibc's call; a C library without it (Emscripten's) has the second way only.
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // File systems without the flag: a second name first, which fails when it is taken.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (::unlink(from.c_str()) != 0)
    {
        const int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    return 0;
}

} // namespace

std::string AsideName(const std::string& hive, std::time_t when)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &local);
    return hive + ".unreadable-" + stamp;
}

int MoveHiveAside(const std::string& hive, std::string& kept)
{
    const std::string first = AsideName(hive, std::time(nullptr));
    for (int attempt = 1;; ++attempt)
    {
        const std::string name = attempt == 1 ? first : first + "-" + std::to_string(attempt);
        const int error = RenameWithoutReplacing(hive, name);
        if (error == EEXIST && attempt < 1000)
            continue;
        if (error != 0)
            return error;
        kept = name;
        SyncFolder(ParentOf(hive));
        return 0;
    }
}

} // namespace orva::registry
