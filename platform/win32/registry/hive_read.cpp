#include "hive_read.h"

#include "file_descriptor.h"
#include "hive_report.h"

#include "../winerror.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace orva::registry
{
namespace
{

LSTATUS CannotRead(const std::string& path, int error)
{
    ReportOnce("read", path, "cannot read the settings from " + path + ": " + ErrorText(error));
    return (error == EACCES || error == EPERM) ? ERROR_ACCESS_DENIED : ERROR_CANTREAD;
}

LSTATUS NotAHive(const std::string& path, const struct stat& status)
{
    ReportNotAHive(path, status.st_mode);
    return ERROR_CANTREAD;
}

LSTATUS TooLarge(const std::string& path)
{
    ReportTooLarge(path);
    return ERROR_CANTREAD;
}

} // namespace

void ReportTooLarge(const std::string& path)
{
    ReportOnce("size", path,
               "the settings cannot be read or stored: " + path + " is larger than " +
                   std::to_string(kMaxHiveBytes >> 20) + " MiB, far more than a hive");
}

void ReportNotAHive(const std::string& path, unsigned mode)
{
    ReportOnce("kind", path,
               "the settings cannot be read or stored: " + path + " is " + FileKindOf(mode) +
                   ", not a regular file");
}

const char* FileKindOf(unsigned mode)
{
    if (S_ISREG(mode))
        return "a regular file";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISLNK(mode))
        return "a symbolic link";
    return "not a file";
}

LSTATUS ReadHiveText(const std::string& path, std::optional<std::string>& text)
{
    text.reset();
    // Looked at before it is opened, so that no device is ever opened at all.
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? ERROR_SUCCESS : CannotRead(path, errno);
    if (!S_ISREG(status.st_mode))
        return NotAHive(path, status);
    if (static_cast<unsigned long long>(status.st_size) > kMaxHiveBytes)
        return TooLarge(path);

    // Without blocking, should another kind of file have taken its place meanwhile.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid())
        return errno == ENOENT ? ERROR_SUCCESS : CannotRead(path, errno);
    if (::fstat(file.Get(), &status) != 0)
        return CannotRead(path, errno);
    if (!S_ISREG(status.st_mode))
        return NotAHive(path, status);

    std::string read;
    read.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    while (true)
    {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return CannotRead(path, errno);
        }
        read.append(buffer, static_cast<std::size_t>(got));
        if (read.size() > kMaxHiveBytes) // it grew while we read it
            return TooLarge(path);
    }
    text = std::move(read);
    return ERROR_SUCCESS;
}

} // namespace orva::registry
