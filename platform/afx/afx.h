// The framework's core: its string and the basic declarations that every
// framework header builds on.
#pragma once

#include <windows.h>

#include "afxstr.h"
