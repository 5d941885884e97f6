#include "hive_store.h"

#include "hive_file.h"

#include "../winerror.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva::registry
{
namespace
{

constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::string_view kTemporaryPattern = "XXXXXX";

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // Closes now, so that the caller sees close's own failure.
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

LSTATUS WriteFailure(int error)
{
    return (error == EACCES || error == EPERM || error == EROFS) ? ERROR_ACCESS_DENIED
                                                                 : ERROR_CANTWRITE;
}

std::string ParentOf(const std::string& path)
{
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

std::string FileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// A hive reached through a symbolic link is changed where the link points, so that the
// link survives the rename.
std::string Resolve(const std::string& path)
{
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    std::error_code error;
    const auto target = std::filesystem::canonical(path, error);
    return error ? path : target.string();
}

bool FolderWritable(const std::string& folder)
{
    struct stat status
    {
    };
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

LSTATUS MakeFolders(const std::string& folder)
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
            return WriteFailure(errno);
        missing.push_back(dir);
        if (dir == ParentOf(dir))
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
            return WriteFailure(errno);
    }
    return ERROR_SUCCESS;
}

// Only writers holding the lock make temporary files, so any found under the lock were
// left by a writer that died before its rename.
void RemoveStaleTemporaries(const std::string& folder, const std::string& hive_name)
{
    const std::string prefix = hive_name + std::string(kTemporaryInfix);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string_view name = entry->d_name;
        if (name.size() == prefix.size() + kTemporaryPattern.size() && name.starts_with(prefix))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

LSTATUS WriteReplacement(const std::string& target, const std::string& text)
{
    std::string name = target + std::string(kTemporaryInfix) + std::string(kTemporaryPattern);
    FileDescriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (!file.Valid())
        return WriteFailure(errno);
    int error = 0;
    if (::fchmod(file.Get(), 0600) != 0)
        error = errno;
    for (std::size_t done = 0; error == 0 && done < text.size();)
    {
        const ssize_t written = ::write(file.Get(), text.data() + done, text.size() - done);
        if (written < 0 && errno != EINTR)
            error = errno;
        else if (written > 0)
            done += static_cast<std::size_t>(written);
    }
    if (error == 0 && ::fsync(file.Get()) != 0)
        error = errno;
    if (!file.Close() && error == 0)
        error = errno;
    if (error == 0 && ::rename(name.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0)
    {
        ::unlink(name.c_str());
        return WriteFailure(error);
    }
    // The rename itself becomes durable when the folder is flushed.
    FileDescriptor folder(::open(ParentOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Valid())
        ::fsync(folder.Get());
    return ERROR_SUCCESS;
}

std::optional<std::string> HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return std::string(found->pw_dir);
    return std::nullopt;
}

} // namespace

std::optional<std::string> HivePath()
{
    const char* explicit_path = std::getenv(kHiveEnvironmentVariable);
    if (explicit_path && explicit_path[0] != '\0')
        return std::string(explicit_path);
    std::string config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
    {
        config = xdg;
    }
    else
    {
        const auto home = HomeFolder();
        if (!home)
            return std::nullopt;
        config = *home + "/.config";
    }
    return config + "/orva-win32/user.reg";
}

LSTATUS LoadHive(const std::string& path, Key& root)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid())
    {
        if (errno == ENOENT)
        {
            root = FreshHive();
            return ERROR_SUCCESS;
        }
        return (errno == EACCES || errno == EPERM) ? ERROR_ACCESS_DENIED : ERROR_CANTREAD;
    }
    std::string text;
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
            return ERROR_CANTREAD;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    auto parsed = ParseHive(text);
    if (!parsed)
        return ERROR_BADDB;
    root = std::move(*parsed);
    return ERROR_SUCCESS;
}

LSTATUS CheckHiveWritable(const std::string& path)
{
    const std::string target = Resolve(path);
    struct stat status
    {
    };
    if (::stat(target.c_str(), &status) == 0)
    {
        if (!S_ISREG(status.st_mode) ||
            ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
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
    const std::string target = Resolve(path);
    const std::string folder = ParentOf(target);
    if (LSTATUS made = MakeFolders(folder); made != ERROR_SUCCESS)
        return made;
    if (LSTATUS writable = CheckHiveWritable(target); writable != ERROR_SUCCESS)
        return writable;

    FileDescriptor lock(::open((target + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock.Valid())
        return WriteFailure(errno);
    while (::flock(lock.Get(), LOCK_EX) != 0)
    {
        if (errno != EINTR)
            return ERROR_CANTWRITE;
    }
    RemoveStaleTemporaries(folder, FileNameOf(target));

    Key root;
    if (LSTATUS loaded = LoadHive(target, root); loaded != ERROR_SUCCESS)
        return loaded;
    bool changed = false;
    if (LSTATUS applied = change(root, changed); applied != ERROR_SUCCESS || !changed)
        return applied;
    return WriteReplacement(target, SerialiseHive(root));
}

} // namespace orva::registry
