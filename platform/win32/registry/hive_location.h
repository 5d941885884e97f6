// Where the current user's hive file is, as the header of winreg.h describes it.
#pragma once

#include <optional>
#include <string>

namespace orva::registry
{

inline constexpr const char* kHiveEnvironmentVariable = "ORVA_WIN32_USER_HIVE";

// The hive's path; nullopt when no variable names it and there is no home folder.
std::optional<std::string> HivePath();

} // namespace orva::registry
