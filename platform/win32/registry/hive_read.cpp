/*
 * Reads a hive file whole into a string, refusing a file over kMaxHiveBytes both by its stat size
 * and by the bytes actually read. A missing file counts as success with no text. Each failure is
 * reported through ReportOnce under a cause key ("read", "kind" or "size"), so a repeated failure
 * on the same path prints only once, and is mapped to an LSTATUS.
 */
#include "hive_read.h"

#include "hive_report.h"

#include "../regular_file.h"
#include "../winerror.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace orva::registry
{
namespace
{

// Permission errors become ERROR_ACCESS_DENIED so callers can tell them apart; any other errno,
// such as EIO, becomes ERROR_CANTREAD.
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

// kMaxHiveBytes >> 20 turns bytes into MiB: 16 * 1024 * 1024 >> 20 gives 16.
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

LSTATUS ReadHiveText(const std::string& path, std::optional<std::string>& text,
                     struct stat* readStatus)
{
    // Cleared first, so a failure or a missing file leaves nullopt rather than text from an
    // earlier call.
    text.reset();
    struct stat status
    {
    };
    int error = 0;
    const FileDescriptor file = OpenRegularFile(path.c_str(), status, error);
    if (!file.Valid())
    {
        // No file is not an error: the caller gets success with text still nullopt.
        if (error == ENOENT)
            return ERROR_SUCCESS;
        // An invalid descriptor with no errno is taken to mean the path names something other than
        // a regular file, and it is reported by the mode held in status.
        return error != 0 ? CannotRead(path, error) : NotAHive(path, status);
    }
    // The size check comes before the reserve, so a huge file never causes a huge allocation.
    if (static_cast<unsigned long long>(status.st_size) > kMaxHiveBytes)
        return TooLarge(path);

    std::string read;
    read.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    // Reads until end of file rather than trusting st_size, since the file may change after the
    // stat; a read cut short by EINTR is retried.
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
    // The status is handed back only on success; ReadTree passes it to KeepTree along with the
    // parsed tree.
    if (readStatus != nullptr)
        *readStatus = status;
    return ERROR_SUCCESS;
}

} // namespace orva::registry
