// The last tree read from the hive file, kept so that the many reads of one start (each
// RegOpenKeyEx, RegQueryValueEx, ...) open and parse the file once. The kept tree is given
// out only while the path still names the same file (device and inode: a replacement is a
// new file) with the same size and the same modification and change times; anything else
// reads the file again. A file changed so recently that a second change within the clock's
// tick could leave all of that as it was is never kept.
#pragma once

#include "hive_tree.h"

#include <ctime>
#include <string>

#include <sys/stat.h>

namespace orva::registry
{

// The moment a read of the file begins, to be given to KeepTree.
timespec ReadingBegins();

// The tree kept for `path`, copied into `root`, when the file is still the one it was read
// from; false otherwise.
bool TakeKeptTree(const std::string& path, Key& root);

// Keeps `root`, parsed from the file `path` whose status (fstat of the file read) was
// `status`, its reading begun at `began`.
void KeepTree(const std::string& path, const struct stat& status, timespec began, const Key& root);

} // namespace orva::registry
