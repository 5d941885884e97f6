// The file a hive path leads to. A hive reached through symbolic links is read and replaced
// where the links end, so that the links survive every change; the lock, the temporary
// files and a damaged hive kept aside all sit beside that file.
#pragma once

#include <string>

namespace orva::registry
{

struct HiveTarget
{
    std::string path;    // where the links end; the file may not exist yet
    bool linked = false; // the hive's own path is a link
    // 0, or why the target cannot be the hive: ELOOP for links that never end, ENOENT or
    // ENOTDIR for a link to a file whose folder does not exist (made only for a hive that
    // is not a link).
    int error = 0;
};

HiveTarget FollowHiveLinks(const std::string& path);

std::string ParentOf(const std::string& path);   // "." for a bare file name
std::string FileNameOf(const std::string& path); // the last part of the path

} // namespace orva::registry
