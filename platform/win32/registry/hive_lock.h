// The lock every change of a hive holds: an exclusive flock on "<hive>.lock" beside the
// hive's file. The lock file is never reached through a link and must be a regular file of
// this user's, so that nobody can redirect it or make the change fail unseen.
#pragma once

#include "file_descriptor.h"

#include "../windef.h"

#include <string>

namespace orva::registry
{

// ERROR_SUCCESS with the lock held for as long as `held` stays open; ERROR_ACCESS_DENIED
// for a lock file that cannot be trusted or made, ERROR_CANTWRITE when it cannot be taken.
// Each failure is said once on standard error.
LSTATUS TakeHiveLock(const std::string& hive, FileDescriptor& held);

} // namespace orva::registry
