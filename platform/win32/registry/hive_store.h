// The hive file on disk: reading it whole, and changing it so that no change is lost and no
// reader ever sees half a file. What the keys mean is the API layer's business.
//
// A change takes the hive's lock (hive_lock.h), reads the hive again, applies itself and
// replaces the file (hive_replacement.h). Readers take no lock: a rename shows them the old
// file or the new one. A hive that cannot be parsed is never rewritten: the first call that
// meets it moves it aside (hive_aside.h), says so on standard error, and a fresh hive takes
// its place. A hive that cannot be read or written is said once on standard error too.
#pragma once

#include "hive_location.h"
#include "hive_tree.h"

#include "../windef.h"

#include <functional>
#include <string>

namespace orva::registry
{

// ERROR_SUCCESS with the tree (a fresh hive when there is no file yet, or when a damaged
// one has just been moved aside); ERROR_BADDB for a damaged file that cannot be moved
// aside; ERROR_ACCESS_DENIED or ERROR_CANTREAD when the file cannot be read.
LSTATUS LoadHive(const std::string& path, Key& root);

// Whether this user may change the hive: write the file (if it exists) and make files in its
// folder (or create the folder). ERROR_SUCCESS or ERROR_ACCESS_DENIED, said on standard
// error when `report` is set.
LSTATUS CheckHiveWritable(const std::string& path, bool report = true);

// Runs change on the current tree under the lock. The tree is written back only when change
// returns ERROR_SUCCESS and sets its flag; otherwise the file is untouched. Returns change's
// result, or the load's or write's failure (ERROR_ACCESS_DENIED, ERROR_CANTWRITE, ...):
// ERROR_NOT_ENOUGH_QUOTA, said once on standard error, when the tree written out would be
// larger than the reader accepts (kMaxHiveBytes).
using HiveChange = std::function<LSTATUS(Key& root, bool& changed)>;
LSTATUS ChangeHive(const std::string& path, const HiveChange& change);

} // namespace orva::registry
