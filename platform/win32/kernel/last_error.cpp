#include "winbase.h"

namespace
{
thread_local DWORD t_lastError = 0; // the last-error code is kept per thread
}

DWORD WINAPI GetLastError()
{
    return t_lastError;
}

void WINAPI SetLastError(DWORD dwErrCode)
{
    t_lastError = dwErrCode;
}
