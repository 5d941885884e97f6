// The hive's text form, the .reg format of the registry editor: a header line, one
// [HKEY_CURRENT_USER\...] section per key and one "name"=data line per value. Pure text in
// and out; where the file lives and how it is replaced is hive_store's job.
//
// Names are escaped so that no name can end its line or section early: in quoted names and
// strings \\ and \" stand for themselves and \xHH for a control byte; in section headers a
// key name's '%', '[', ']' and control bytes are written as %HH.
#pragma once

#include "hive_tree.h"

#include <optional>
#include <string>
#include <string_view>

namespace orva::registry
{

inline constexpr std::string_view kHiveHeader = "Windows Registry Editor Version 5.00";

// The tree a hive file holds, or nullopt when any part of it cannot be read: a file like
// that is kept for the user, never rewritten. Data must be exactly as the editor writes it:
// a dword is eight hex digits and a byte two, so a damaged number is never read as another.
std::optional<Key> ParseHive(std::string_view text);

std::string SerialiseHive(const Key& root);

} // namespace orva::registry
