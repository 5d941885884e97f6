// Files that must be regular ones (the settings file, a font file), opened for reading
// without ever blocking: a named pipe, a device or a folder is refused as what it is,
// never waited on. The path is looked at before it is opened, so that no device is ever
// opened at all, and the open file again, should another kind have taken its place.
#pragma once

#include "file_descriptor.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace orva
{

// What kind of file a stat mode names, for the lines that refuse one.
inline const char* FileKindOf(unsigned mode)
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

// The file open for reading, with its status, when it is a regular file. Otherwise an
// invalid descriptor with the errno in `error`, or with error 0 and the status of what
// the path names instead.
inline FileDescriptor OpenRegularFile(const char* path, struct stat& status, int& error)
{
    error = 0;
    if (::stat(path, &status) != 0)
    {
        error = errno;
        return FileDescriptor();
    }
    if (!S_ISREG(status.st_mode))
        return FileDescriptor();
    FileDescriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid() || ::fstat(file.Get(), &status) != 0)
    {
        error = errno;
        return FileDescriptor();
    }
    if (!S_ISREG(status.st_mode))
        return FileDescriptor();
    return file;
}

} // namespace orva
