// The clipboard: opened by one window at a time, holding global memory blocks
// by format, with its three text formats converted into each other on demand.
// Its text is the desktop's clipboard, through the host. Included by winuser.h.
#pragma once

#define CF_TEXT 1
#define CF_OEMTEXT 7
#define CF_UNICODETEXT 13
// Data the owner frees itself, on WM_DESTROYCLIPBOARD.
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF

#define WM_DESTROYCLIPBOARD 0x0307

BOOL WINAPI OpenClipboard(HWND hWndNewOwner);
BOOL WINAPI CloseClipboard();
BOOL WINAPI EmptyClipboard();
HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem);
HANDLE WINAPI GetClipboardData(UINT uFormat);
BOOL WINAPI IsClipboardFormatAvailable(UINT format);
int WINAPI CountClipboardFormats();
UINT WINAPI EnumClipboardFormats(UINT format);
HWND WINAPI GetClipboardOwner();
HWND WINAPI GetOpenClipboardWindow();
