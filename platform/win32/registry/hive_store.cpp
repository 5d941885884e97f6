/*
 * Ties reading, checking and replacing into the hive's three entry points. ReadTree first takes a
 * tree kept from an earlier read; otherwise it reads and parses the file and keeps the result with
 * the file's status. A change follows links to the target, checks it may be written, makes the
 * hive's folders, takes the lock, sweeps stale temporaries, rereads under the lock, applies the
 * caller's function and writes the result by temporary file and rename. A damaged hive is moved
 * aside only inside a change, so LoadHive reaches that step through a change that alters nothing.
 */
#include "hive_store.h"

#include "hive_aside.h"
#include "hive_file.h"
#include "hive_kept.h"
#include "hive_lock.h"
#include "hive_read.h"
#include "hive_replacement.h"
#include "hive_report.h"
#include "hive_target.h"

#include "../file_descriptor.h"
#include "../regular_file.h"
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

LSTATUS CannotStore(const std::string& hive, const std::string& why, LSTATUS result)
{
    ReportOnce("store", hive, "cannot store the settings in " + hive + ": " + why);
    return result;
}

// The tree in the file, ERROR_BADDB when it cannot be parsed.
LSTATUS ReadTree(const std::string& path, Key& root)
{
    // When TakeKeptTree hands back a tree kept by an earlier KeepTree for this path, the file is
    // not read at all.
    if (TakeKeptTree(path, root))
        return ERROR_SUCCESS;
    // Taken before the file is read, and passed to KeepTree with the file's status, so the kept
    // tree is tied to when its read began.
    const timespec began = ReadingBegins();
    std::optional<std::string> text;
    struct stat status
    {
    };
    if (LSTATUS read = ReadHiveText(path, text, &status); read != ERROR_SUCCESS)
        return read;
    // No file gives a fresh tree in memory; nothing is written unless a change is stored later.
    if (!text)
    {
        root = FreshHive();
        return ERROR_SUCCESS;
    }
    auto parsed = ParseHive(*text);
    if (!parsed)
        return ERROR_BADDB;
    root = std::move(*parsed);
    // Only a tree parsed from a file is kept; a fresh hive for a missing file is not.
    KeepTree(path, status, began, root);
    return ERROR_SUCCESS;
}

// Under the lock: the tree to change, with a damaged hive moved aside for a fresh one.
LSTATUS ReadTreeToChange(const std::string& hive, Key& root)
{
    const LSTATUS read = ReadTree(hive, root);
    // Only ERROR_BADDB is handled here; success and read failures pass straight through.
    if (read != ERROR_BADDB)
        return read;
    std::string kept;
    // kept receives the name the damaged file now has, which the report below quotes.
    if (const int error = MoveHiveAside(hive, kept); error != 0)
    {
        ReportOnce("damaged", hive,
                   "the settings in " + hive +
                       " cannot be parsed, and the file cannot be moved "
                       "aside (" +
                       ErrorText(error) + "); it is left as it is");
        // The damaged file stays where it is and the change fails, so it is never overwritten.
        return ERROR_BADDB;
    }
    ReportOnce("aside", kept,
               "the settings in " + hive + " could not be parsed; the file is kept as " + kept +
                   " and a fresh hive takes its place");
    // The change then runs on this fresh tree, and the result is written in the damaged file's
    // place only if the change sets its flag.
    root = FreshHive();
    return ERROR_SUCCESS;
}

// The folder a new file of the hive goes in: present, a folder, open to this user.
LSTATUS CheckFolder(const std::string& hive, const std::string& folder, bool report)
{
    struct stat status
    {
    };
    // A failed stat and a non-folder both give ERROR_ACCESS_DENIED; report only chooses whether
    // the reason is said.
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return report ? CannotStore(hive, folder + " is not a folder", ERROR_ACCESS_DENIED)
                      : ERROR_ACCESS_DENIED;
    // AT_EACCESS checks with the effective IDs, as a real create would, and adding a file to a
    // folder needs both W_OK and X_OK.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return report ? CannotStore(hive,
                                    "its folder " + folder + " cannot be written (" +
                                        ErrorText(errno) + ")",
                                    ERROR_ACCESS_DENIED)
                      : ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

LSTATUS CheckWritable(const std::string& path, const HiveTarget& target, bool report)
{
    auto refuse = [&](const std::string& why) -> LSTATUS
    { return report ? CannotStore(path, why, ERROR_ACCESS_DENIED) : ERROR_ACCESS_DENIED; };
    // The errors come from FollowHiveLinks: ELOOP after too many links, and any other value for a
    // link whose target folder is missing or not a folder.
    if (target.error == ELOOP)
        return refuse("its symbolic links never end");
    if (target.error != 0)
        return refuse("it is a link to " + target.path + ", whose folder does not exist");
    struct stat status
    {
    };
    // An existing target must be a regular file within the size bound and writable, and its folder
    // must allow the lock and temporaries to be made there.
    if (::stat(target.path.c_str(), &status) == 0)
    {
        // A file that cannot be read as a hive cannot be changed either.
        if (!S_ISREG(status.st_mode))
        {
            if (report)
                ReportNotAHive(path, status.st_mode);
            return ERROR_ACCESS_DENIED;
        }
        if (static_cast<unsigned long long>(status.st_size) > kMaxHiveBytes)
        {
            if (report)
                ReportTooLarge(path);
            return ERROR_ACCESS_DENIED;
        }
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
            return refuse("the file cannot be written (" + ErrorText(errno) + ")");
        return CheckFolder(path, ParentOf(target.path), report);
    }
    // No hive yet: the nearest folder that exists must let us make the rest.
    for (std::string dir = ParentOf(target.path);; dir = ParentOf(dir))
    {
        if (::stat(dir.c_str(), &status) == 0)
            return S_ISDIR(status.st_mode)
                       ? CheckFolder(path, dir, report)
                       : refuse(dir + " is " + FileKindOf(status.st_mode) + ", not a folder");
        // ENOTDIR is passed over because a file part way up shows as ENOTDIR on a deeper path, and
        // the next step then stats that file and refuses it as not a folder. Any other errno, or
        // reaching the top, gives up.
        if ((errno != ENOENT && errno != ENOTDIR) || dir == ParentOf(dir))
            return refuse(dir + ": " + ErrorText(errno));
    }
}

} // namespace

LSTATUS LoadHive(const std::string& path, Key& root)
{
    // A good tree, a missing file or a read failure returns at once; only a damaged hive goes on.
    const LSTATUS read = ReadTree(path, root);
    if (read != ERROR_BADDB)
        return read;
    // Moved aside under the lock, unless another program has already put a hive in its place.
    const auto unchanged = [](Key&, bool& changed)
    {
        // The flag stays false, so ChangeHive writes nothing; the call exists only for the move
        // aside done in ReadTreeToChange.
        changed = false;
        return static_cast<LSTATUS>(ERROR_SUCCESS);
    };
    // ChangeHive rereads under the lock, so if another program has already replaced the damaged
    // file, that hive is parsed and left alone.
    if (ChangeHive(path, unchanged) != ERROR_SUCCESS)
    {
        ReportOnce("kept", path,
                   "the settings in " + path + " cannot be parsed; the file is left as it is");
        return ERROR_BADDB;
    }
    // Read again now that the damaged file has been moved aside or replaced.
    return ReadTree(path, root);
}

LSTATUS CheckHiveWritable(const std::string& path, bool report)
{
    return CheckWritable(path, FollowHiveLinks(path), report);
}

LSTATUS ChangeHive(const std::string& path, const HiveChange& change)
{
    const HiveTarget target = FollowHiveLinks(path);
    // Reports are on, so each refusal is said once on standard error.
    if (LSTATUS writable = CheckWritable(path, target, true); writable != ERROR_SUCCESS)
        return writable;
    const std::string folder = ParentOf(target.path);
    // A link's target folder is the user's to make; the hive's own folder is ours.
    if (!target.linked)
    {
        // Folders are made only along the hive's own path, never along a link's target.
        if (const int error = MakeFolders(folder); error != 0)
            return CannotStore(path, folder + ": " + ErrorText(error), WriteFailure(error));
    }

    FileDescriptor lock;
    // The lock stays held until lock is destroyed at return, so every step below, including the
    // write, runs under it.
    if (LSTATUS locked = TakeHiveLock(target.path, lock); locked != ERROR_SUCCESS)
        return locked;
    // Run only while the lock is held, when no live writer can own a temporary of this hive.
    RemoveStaleTemporaries(folder, FileNameOf(target.path));

    Key root;
    // The tree is read again under the lock, so changes others made since any earlier read are
    // carried forward.
    if (LSTATUS loaded = ReadTreeToChange(target.path, root); loaded != ERROR_SUCCESS)
        return loaded;
    bool changed = false;
    // Nothing is written when the change fails or reports no change; its own result is returned,
    // which is ERROR_SUCCESS for an unchanged tree.
    if (LSTATUS applied = change(root, changed); applied != ERROR_SUCCESS || !changed)
        return applied;
    const std::string text = SerialiseHive(root);
    // What the reader would refuse is never written: the change fails as on a full hive.
    if (text.size() > kMaxHiveBytes)
    {
        ReportOnce("full", path,
                   "cannot store the settings in " + path +
                       ": the change would make it larger than " +
                       std::to_string(kMaxHiveBytes >> 20) +
                       " MiB, more than a hive may hold, so it is not made");
        return ERROR_NOT_ENOUGH_QUOTA;
    }
    if (const int error = WriteReplacement(target.path, text); error != 0)
        return CannotStore(path, ErrorText(error), WriteFailure(error));
    return ERROR_SUCCESS;
}

} // namespace orva::registry
