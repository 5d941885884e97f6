/*
 * Works out the hive's path. The environment variable, when set and non-empty, is used as given.
 * Otherwise the file sits under XDG_CONFIG_HOME when that is absolute, or under the home folder's
 * .config.
 */
#include "hive_location.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace orva::registry
{
namespace
{

std::optional<std::string> HomeFolder()
{
    const char* home = std::getenv("HOME");
    // Only an absolute HOME is used; otherwise the password database entry for the real user id is
    // asked.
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

} // namespace orva::registry
