/*
 * Writers of the hive take turns through an exclusive flock on a companion file, "<hive>.lock".
 * TakeHiveLock opens that file, creating it when needed, and checks it, then polls for the lock
 * with growing pauses. On success the open descriptor moves into the caller's held, through which
 * the lock is kept. Each refusal is reported through ReportOnce and returned as a registry status.
 */
#include "hive_lock.h"

#include "hive_report.h"

#include "../regular_file.h"
#include "../winerror.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva::registry
{
namespace
{

// Pauses double from 0.5 ms up to 8 ms: 0.5, 1, 2, 4, 8, 8, and so on.
constexpr std::chrono::microseconds kFirstPause{500};
constexpr std::chrono::microseconds kLongestPause{8000};

LSTATUS Refuse(const std::string& hive, const std::string& lock, const std::string& why,
               LSTATUS result = ERROR_ACCESS_DENIED)
{
    ReportOnce("lock", lock,
               "cannot store the settings in " + hive + ": its lock file " + lock + " " + why);
    return result;
}

LSTATUS OpenLockFile(const std::string& hive, const std::string& lock, FileDescriptor& file)
{
    // O_NOFOLLOW makes a symbolic link at the lock's name fail with ELOOP instead of being
    // followed; O_NONBLOCK keeps the open from waiting on a FIFO, which the S_ISREG check then
    // refuses.
    file = FileDescriptor(::open(
        lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (!file.Valid())
    {
        const int error = errno;
        if (error == ELOOP)
            return Refuse(hive, lock, "is a symbolic link");
        if (error == EISDIR)
            return Refuse(hive, lock, "is a folder");
        // Permission and read-only file-system errors give access denied; other errors give cannot
        // write.
        const bool denied = error == EACCES || error == EPERM || error == EROFS;
        return Refuse(hive, lock, "cannot be opened (" + ErrorText(error) + ")",
                      denied ? ERROR_ACCESS_DENIED : ERROR_CANTWRITE);
    }
    struct stat status
    {
    };
    if (::fstat(file.Get(), &status) != 0)
        return Refuse(hive, lock, "cannot be examined (" + ErrorText(errno) + ")");
    if (!S_ISREG(status.st_mode))
        return Refuse(hive, lock, std::string("is ") + FileKindOf(status.st_mode));
    // A lock file owned by another user is refused, even when it could be opened.
    if (status.st_uid != ::geteuid())
        return Refuse(hive, lock, "belongs to another user");
    return ERROR_SUCCESS;
}

// What changes whenever a writer replaces the hive: a new file takes its place.
struct HiveVersion
{
    ino_t inode = 0;
    timespec changed{};
    off_t size = 0;

    bool operator==(const HiveVersion& o) const
    {
        return inode == o.inode && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec && size == o.size;
    }
};

HiveVersion VersionOf(const std::string& hive)
{
    struct stat status
    {
    };
    // A missing hive gives all zeros, so its appearance counts as a change.
    if (::stat(hive.c_str(), &status) != 0)
        return {};
    return {status.st_ino, status.st_ctim, status.st_size};
}

// Polls, so that the wait has an end; the pauses stay short so that writers taking turns
// get the lock soon after it is given back.
bool WaitForLock(int fd, const std::string& hive)
{
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + kLockLimit;
    auto deadline = Clock::now() + kLockPatience;
    HiveVersion seen = VersionOf(hive);
    auto pause = std::chrono::duration_cast<std::chrono::microseconds>(kFirstPause);
    while (true)
    {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        // EINTR retries; any error other than contention gives up at once.
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        const auto now = Clock::now();
        // The patience window starts again whenever the hive is seen replaced, since its holder is
        // then still writing, but it never runs past limit, which is measured from the first try.
        if (const HiveVersion version = VersionOf(hive); !(version == seen))
        {
            seen = version;
            deadline = std::min(now + kLockPatience, limit);
        }
        if (now >= deadline)
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, kLongestPause);
    }
}

} // namespace

LSTATUS TakeHiveLock(const std::string& hive, FileDescriptor& held)
{
    const std::string lock = hive + ".lock";
    FileDescriptor file;
    if (LSTATUS opened = OpenLockFile(hive, lock, file); opened != ERROR_SUCCESS)
        return opened;
    if (!WaitForLock(file.Get(), hive))
    {
        ReportOnce("busy", lock,
                   "cannot store the settings in " + hive + ": its lock " + lock +
                       " has been held by another program for " +
                       std::to_string(kLockPatience.count() / 1000) + " s");
        return ERROR_CANTWRITE;
    }
    held = std::move(file);
    return ERROR_SUCCESS;
}

} // namespace orva::registry
