#include "hive_lock.h"

#include "hive_read.h"
#include "hive_report.h"

#include "../winerror.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva::registry
{
namespace
{

LSTATUS Refuse(const std::string& hive, const std::string& lock, const std::string& why,
               LSTATUS result = ERROR_ACCESS_DENIED)
{
    ReportOnce("lock", lock,
               "cannot store the settings in " + hive + ": its lock file " + lock + " " + why);
    return result;
}

LSTATUS OpenLockFile(const std::string& hive, const std::string& lock, FileDescriptor& file)
{
    file = FileDescriptor(::open(
        lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (!file.Valid())
    {
        const int error = errno;
        if (error == ELOOP)
            return Refuse(hive, lock, "is a symbolic link");
        if (error == EISDIR)
            return Refuse(hive, lock, "is a folder");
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
    if (status.st_uid != ::geteuid())
        return Refuse(hive, lock, "belongs to another user");
    return ERROR_SUCCESS;
}

} // namespace

LSTATUS TakeHiveLock(const std::string& hive, FileDescriptor& held)
{
    const std::string lock = hive + ".lock";
    FileDescriptor file;
    if (LSTATUS opened = OpenLockFile(hive, lock, file); opened != ERROR_SUCCESS)
        return opened;
    while (::flock(file.Get(), LOCK_EX) != 0)
    {
        if (errno != EINTR)
            return ERROR_CANTWRITE;
    }
    held = std::move(file);
    return ERROR_SUCCESS;
}

} // namespace orva::registry
