// A hive that cannot be parsed is kept, never overwritten or lost: it is renamed beside
// itself to "<hive>.unreadable-YYYYMMDDTHHMMSS" (the local time it was found), with "-2",
// "-3", ... added when that name is taken, so that a fresh hive can take its place.
#pragma once

#include <ctime>
#include <string>

namespace orva::registry
{

// The name a hive found damaged at `when` is first tried under.
std::string AsideName(const std::string& hive, std::time_t when);

// 0 with the name the file now has; otherwise the errno, with the file where it was.
int MoveHiveAside(const std::string& hive, std::string& kept);

} // namespace orva::registry
