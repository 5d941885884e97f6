// Kernel services of the stand-in: the calling thread's last-error code, and
// (as they are added) modules and their resources.
#pragma once

#include "../windef.h"

DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD dwErrCode);
