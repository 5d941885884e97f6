// The file a hive path leads to. A hive reached through a symbolic link is changed where the
// link points, so that the link survives the rename; the lock and the temporary files sit
// beside that file.
#pragma once

#include <string>

namespace orva::registry
{

std::string HiveTargetOf(const std::string& path);

std::string ParentOf(const std::string& path);   // "." for a bare file name
std::string FileNameOf(const std::string& path); // the last part of the path

} // namespace orva::registry
