// WinMain, which the C runtime calls, hands over to the framework's entry.
// It lives in a file of its own so that a program without an entry of its own
// gets it from the library, and one with its own never links it.
#include "afxwin.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
