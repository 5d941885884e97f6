// Reading the hive file whole without ever blocking or filling memory: only a regular file
// of at most kMaxHiveBytes is opened and read. Anything else (a named pipe, a device, a
// folder, a huge file) fails as an unreadable hive does, with one line on standard error.
#pragma once

#include "../windef.h"

#include <cstddef>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace orva::registry
{

// A hive of this program is a few hundred bytes; a user's hand-made one could be far
// larger, and still nothing near this.
inline constexpr std::size_t kMaxHiveBytes = 16 * 1024 * 1024;

// ERROR_SUCCESS with the file's text, or with nullopt when there is no file; otherwise
// ERROR_ACCESS_DENIED or ERROR_CANTREAD. `status` gets the status of the file read.
LSTATUS ReadHiveText(const std::string& path, std::optional<std::string>& text,
                     struct stat* status = nullptr);

// The one line for a hive path that names something other than a regular file, or one
// over the bound, whether reading or writing met it first.
void ReportNotAHive(const std::string& path, unsigned mode);
void ReportTooLarge(const std::string& path);

} // namespace orva::registry
