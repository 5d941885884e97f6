// The Windows API as this program's framework sees it on hosts without Windows.
// Only documented names, values and signatures live here; on Windows the
// system's own <windows.h> takes this file's place.
#pragma once

#include "windef.h"
#include "winerror.h"
#include "kernel/winbase.h"
#include "gdi/wingdi.h"
#include "gdi/winuser_draw.h"
#include "registry/winreg.h"
#include "user/winuser.h"
