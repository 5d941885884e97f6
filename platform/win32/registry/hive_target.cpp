#include "hive_target.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace orva::registry
{
namespace
{

// As many links as the system itself follows before it calls them a loop.
constexpr int kMaxLinks = 40;

} // namespace

std::string ParentOf(const std::string& path)
{
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

std::string FileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

HiveTarget FollowHiveLinks(const std::string& path)
{
    HiveTarget target{path};
    for (int links = 0;; ++links)
    {
        struct stat status
        {
        };
        if (::lstat(target.path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            break;
        if (links == kMaxLinks)
        {
            target.error = ELOOP;
            return target;
        }
        // A link's length may change under us; a buffer that fills up is read again larger.
        std::vector<char> buffer(static_cast<std::size_t>(status.st_size) + 2);
        ssize_t length = 0;
        while ((length = ::readlink(target.path.c_str(), buffer.data(), buffer.size())) >=
               static_cast<ssize_t>(buffer.size()))
            buffer.resize(buffer.size() * 2);
        if (length < 0)
        {
            target.error = errno;
            return target;
        }
        const std::filesystem::path next(
            std::string(buffer.data(), static_cast<std::size_t>(length)));
        // A relative link is read from the folder the link is in.
        target.path = next.is_absolute()
                          ? next.string()
                          : (std::filesystem::path(ParentOf(target.path)) / next).string();
        target.linked = true;
    }
    if (target.linked)
    {
        struct stat status
        {
        };
        if (::stat(ParentOf(target.path).c_str(), &status) != 0)
            target.error = errno;
        else if (!S_ISDIR(status.st_mode))
            target.error = ENOTDIR;
    }
    return target;
}

} // namespace orva::registry
