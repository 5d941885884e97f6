// Keyboard accelerators: tables loaded from RT_ACCELERATOR resources or made
// from ACCEL arrays, and TranslateAccelerator, which turns a key message that
// matches an entry into WM_COMMAND or WM_SYSCOMMAND. Included by winuser.h.
#pragma once

// ACCEL's fVirt
#define FVIRTKEY TRUE
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

typedef struct tagACCEL
{
    BYTE fVirt;
    WORD key;
    WORD cmd;
} ACCEL, *LPACCEL;

// A table loaded from a resource is shared: loading it again gives the same
// handle, and it lives until DestroyAcceleratorTable was called as often as
// it was loaded, or until the process ends.
HACCEL WINAPI LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName);
// cAccel must lie in 1 ... 32767.
HACCEL WINAPI CreateAcceleratorTableA(LPACCEL paccel, int cAccel);
// With lpAccelDst null, the number of entries; else the number copied.
int WINAPI CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
BOOL WINAPI DestroyAcceleratorTable(HACCEL hAccel);
int WINAPI TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);
#define LoadAccelerators LoadAcceleratorsA
#define CreateAcceleratorTable CreateAcceleratorTableA
#define CopyAcceleratorTable CopyAcceleratorTableA
#define TranslateAccelerator TranslateAcceleratorA
