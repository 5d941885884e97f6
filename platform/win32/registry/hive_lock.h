// The lock every change of a hive holds: an exclusive flock on "<hive>.lock" beside the
// hive's file. The lock file is never reached through a link and must be a regular file of
// this user's, so that nobody can redirect it; and it is waited for only so long, so that a
// program holding it for good makes the change fail instead of hanging the caller.
#pragma once

#include "../file_descriptor.h"
#include "../windef.h"

#include <chrono>
#include <string>

namespace orva::registry
{

// A change holds the lock for milliseconds, even in a large hive. The wait gives up once
// the lock has stayed taken this long with the hive unchanged: while other programs keep
// changing the hive, the lock is passing between them, not stuck, and the wait goes on,
// though never beyond kLockLimit.
inline constexpr std::chrono::milliseconds kLockPatience{2000};
inline constexpr std::chrono::milliseconds kLockLimit{30000};

// ERROR_SUCCESS with the lock held for as long as `held` stays open; ERROR_ACCESS_DENIED
// for a lock file that cannot be trusted or made, ERROR_CANTWRITE when it stays taken.
// Each failure is said once on standard error.
LSTATUS TakeHiveLock(const std::string& hive, FileDescriptor& held);

} // namespace orva::registry
