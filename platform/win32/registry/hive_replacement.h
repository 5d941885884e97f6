// Replacing the hive file so that a crash leaves the old file or the new one, never half of
// either: the new text goes to "<hive>.tmp-XXXXXX" in the same folder (made with O_EXCL,
// so it cannot be redirected), is flushed, and is renamed over the hive; then the folder
// is flushed. The caller holds the hive's lock throughout.
#pragma once

#include "../windef.h"

#include <string>

namespace orva::registry
{

// A failed write's errno as the registry reports it: ERROR_ACCESS_DENIED for permissions
// and read-only file systems, ERROR_CANTWRITE for the rest.
LSTATUS WriteFailure(int error);

// Makes the folder and any missing parents, for the owner only; 0 or the errno.
int MakeFolders(const std::string& folder);

// Only writers holding the lock make temporary files, so any found under the lock were
// left by a writer that died before its rename.
void RemoveStaleTemporaries(const std::string& folder, const std::string& hive_name);

// 0, or the errno with the hive untouched and no temporary file left.
int WriteReplacement(const std::string& hive, const std::string& text);

// Makes renames in the folder durable; failures only cost durability, so they are ignored.
void SyncFolder(const std::string& folder);

} // namespace orva::registry
