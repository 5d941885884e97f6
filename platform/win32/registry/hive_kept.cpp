#include "hive_kept.h"

#include <mutex>
#include <optional>

namespace orva::registry
{
namespace
{

// File times come from a clock that moves in ticks of a few milliseconds; a file whose
// change time lies within this of the read could change again with the same times.
constexpr long long kSettledNanoseconds = 100'000'000;

long long Nanoseconds(const timespec& t)
{
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

struct Stamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0;
    long long changed = 0;

    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const struct stat& status)
{
    return Stamp{status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim),
                 Nanoseconds(status.st_ctim)};
}

struct KeptTree
{
    std::string path;
    Stamp stamp;
    Key root;
};

std::mutex g_lock;
std::optional<KeptTree> g_kept;

} // namespace

timespec ReadingBegins()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

bool TakeKeptTree(const std::string& path, Key& root)
{
    const std::lock_guard hold(g_lock);
    if (!g_kept || g_kept->path != path)
        return false;
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        StampOf(status) != g_kept->stamp)
    {
        g_kept.reset();
        return false;
    }
    root = g_kept->root;
    return true;
}

void KeepTree(const std::string& path, const struct stat& status, timespec began, const Key& root)
{
    const std::lock_guard hold(g_lock);
    const Stamp stamp = StampOf(status);
    if (Nanoseconds(began) - stamp.changed < kSettledNanoseconds)
    {
        g_kept.reset();
        return;
    }
    g_kept = KeptTree{path, stamp, root};
}

} // namespace orva::registry
