// The open key handles: every HKEY the registry functions hand out names one entry here, so
// a closed, stale or made-up handle is recognised and refused rather than followed. The
// predefined keys are the API layer's; this table knows only the keys it opened.
#pragma once

#include "../windef.h"

#include <optional>
#include <string>
#include <vector>

namespace orva::registry
{

struct OpenKey
{
    std::string hive;              // the hive file the key was opened in
    std::vector<std::string> path; // names below the root, as the hive spells them
    DWORD access = 0;              // the rights granted at open time
};

// Thread-safe. Handle values are never reused until the counter wraps, so a closed handle
// stays invalid.
HKEY AddKeyHandle(OpenKey key);
std::optional<OpenKey> FindKeyHandle(HKEY handle);
bool RemoveKeyHandle(HKEY handle);

} // namespace orva::registry
