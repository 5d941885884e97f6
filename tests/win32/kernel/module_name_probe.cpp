// Prints what GetModuleFileName and GetModuleHandle report for the running
// executable, so a test can run renamed copies of it.
#include <windows.h>

#include <cstdio>

int main()
{
    char path[4096];
    const DWORD length = GetModuleFileName(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return 1;
    std::printf("%s\n", path);
    return 0;
}
