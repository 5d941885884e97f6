// The order test program's start: WinMain as the start-up code calls it, but
// with the built-in host beneath, since the program shows no window and the
// start-up code would want a display first.
#include <windows.h>

int main()
{
    char line[] = "";
    return WinMain(GetModuleHandleA(nullptr), nullptr, line, SW_SHOWDEFAULT);
}
