#include "hive_store.h"

#include "file_descriptor.h"
#include "hive_file.h"
#include "hive_lock.h"
#include "hive_read.h"
#include "hive_replacement.h"
#include "hive_target.h"

#include "../winerror.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva::registry
{
namespace
{

bool FolderWritable(const std::string& folder)
{
    struct stat status
    {
    };
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace

LSTATUS LoadHive(const std::string& path, Key& root)
{
    std::optional<std::string> text;
    if (LSTATUS read = ReadHiveText(path, text); read != ERROR_SUCCESS)
        return read;
    if (!text)
    {
        root = FreshHive();
        return ERROR_SUCCESS;
    }
    auto parsed = ParseHive(*text);
    if (!parsed)
        return ERROR_BADDB;
    root = std::move(*parsed);
    return ERROR_SUCCESS;
}

LSTATUS CheckHiveWritable(const std::string& path)
{
    const std::string target = HiveTargetOf(path);
    struct stat status
    {
    };
    if (::stat(target.c_str(), &status) == 0)
    {
        // A file that cannot be read as a hive cannot be changed either.
        if (!S_ISREG(status.st_mode))
        {
            ReportNotAHive(path, status.st_mode);
            return ERROR_ACCESS_DENIED;
        }
        if (static_cast<unsigned long long>(status.st_size) > kMaxHiveBytes)
        {
            ReportTooLarge(path);
            return ERROR_ACCESS_DENIED;
        }
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return ERROR_ACCESS_DENIED;
        return FolderWritable(ParentOf(target)) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    }
    // No hive yet: the nearest folder that exists must let us make the rest.
    for (std::string dir = ParentOf(target);; dir = ParentOf(dir))
    {
        if (::stat(dir.c_str(), &status) == 0)
            return FolderWritable(dir) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
        if (errno != ENOENT || dir == ParentOf(dir))
            return ERROR_ACCESS_DENIED;
    }
}

LSTATUS ChangeHive(const std::string& path, const HiveChange& change)
{
    if (LSTATUS writable = CheckHiveWritable(path); writable != ERROR_SUCCESS)
        return writable;
    const std::string target = HiveTargetOf(path);
    const std::string folder = ParentOf(target);
    if (const int error = MakeFolders(folder); error != 0)
        return WriteFailure(error);

    FileDescriptor lock;
    if (LSTATUS locked = TakeHiveLock(target, lock); locked != ERROR_SUCCESS)
        return locked;
    RemoveStaleTemporaries(folder, FileNameOf(target));

    Key root;
    if (LSTATUS loaded = LoadHive(target, root); loaded != ERROR_SUCCESS)
        return loaded;
    bool changed = false;
    if (LSTATUS applied = change(root, changed); applied != ERROR_SUCCESS || !changed)
        return applied;
    if (const int error = WriteReplacement(target, SerialiseHive(root)); error != 0)
        return WriteFailure(error);
    return ERROR_SUCCESS;
}

} // namespace orva::registry
