/*
 * Writes a new hive without a moment where the file is half written. ChangeHive calls these steps
 * in order while it holds the lock: it makes missing folders, sweeps temporaries left by dead
 * writers, writes the text to a fresh temporary beside the hive and renames it over the hive, and
 * then flushes the folder. Temporaries are named as the hive plus ".tmp-" plus the six characters
 * that mkostemp fills in, and the sweep matches exactly that prefix and length. Failures come back
 * as errno values, which WriteFailure maps to LSTATUS.
 */
#include "hive_replacement.h"

#include "hive_target.h"

#include "../file_descriptor.h"
#include "../winerror.h"

#include <cerrno>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva::registry
{
namespace
{

constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::string_view kTemporaryPattern = "XXXXXX";

} // namespace

LSTATUS WriteFailure(int error)
{
    return (error == EACCES || error == EPERM || error == EROFS) ? ERROR_ACCESS_DENIED
                                                                 : ERROR_CANTWRITE;
}

// Walks up with stat until some ancestor exists, collecting each missing folder, then creates them
// from the top down because mkdir needs its parent. For a/b/c with only a present, missing is
// [a/b/c, a/b], and a/b is made first.
int MakeFolders(const std::string& folder)
{
    std::vector<std::string> missing;
    for (std::string dir = folder;; dir = ParentOf(dir))
    {
        struct stat status
        {
        };
        if (::stat(dir.c_str(), &status) == 0)
            break;
        if (errno != ENOENT)
            return errno;
        missing.push_back(dir);
        // Stops at the top, where ParentOf returns the path itself ("." or "/"), so the walk
        // cannot loop.
        if (dir == ParentOf(dir))
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    {
        // EEXIST is tolerated because another process may make the same folder between the stat
        // and the mkdir.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    return 0;
}

void RemoveStaleTemporaries(const std::string& folder, const std::string& hive_name)
{
    const std::string prefix = hive_name + std::string(kTemporaryInfix);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string_view name = entry->d_name;
        // Only names exactly as long as the prefix plus six characters match. For a hive named
        // user.hive, user.hive.tmp-Ab12Cd is removed but user.hive.tmp-old is not.
        if (name.size() == prefix.size() + kTemporaryPattern.size() && name.starts_with(prefix))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

void SyncFolder(const std::string& folder)
{
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid())
        ::fsync(dir.Get());
}

int WriteReplacement(const std::string& hive, const std::string& text)
{
    // mkostemp overwrites the trailing XXXXXX of name in place, so name then holds the real
    // temporary path used by rename and unlink.
    std::string name = hive + std::string(kTemporaryInfix) + std::string(kTemporaryPattern);
    FileDescriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (!file.Valid())
        return errno;
    int error = 0;
    if (::fchmod(file.Get(), 0600) != 0)
        error = errno;
    // Loops over short writes, advancing done by what each write took; an EINTR or a zero-byte
    // write just tries again.
    for (std::size_t done = 0; error == 0 && done < text.size();)
    {
        const ssize_t written = ::write(file.Get(), text.data() + done, text.size() - done);
        if (written < 0 && errno != EINTR)
            error = errno;
        else if (written > 0)
            done += static_cast<std::size_t>(written);
    }
    // The data is flushed before the rename, so after a crash the hive name never points to a file
    // whose contents are not yet on disk.
    if (error == 0 && ::fsync(file.Get()) != 0)
        error = errno;
    // Close can report a deferred write error, so its failure counts unless an earlier error is
    // already kept.
    if (!file.Close() && error == 0)
        error = errno;
    if (error == 0 && ::rename(name.c_str(), hive.c_str()) != 0)
        error = errno;
    // On any failure the temporary is unlinked; since the rename is the last step, the hive keeps
    // its old text.
    if (error != 0)
    {
        ::unlink(name.c_str());
        return error;
    }
    // The folder is flushed only after a successful rename, which makes the rename itself durable.
    SyncFolder(ParentOf(hive));
    return 0;
}

} // namespace orva::registry
