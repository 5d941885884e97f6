// The registry of the stand-in: the current user's hive, kept in one file.
#pragma once

#include "../windef.h"
