// Identifiers of the program's resources, controls and private commands,
// shared by the resource script and the program's code.
#pragma once

// Dialog templates and the string table
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN_DIALOG 102

// Icon, bitmaps, the context menu and the keyboard shortcuts
#define IDR_MAINFRAME 128
#define IDR_CONTEXT_MENU 130
#define IDR_ACCELERATORS 131
#define IDB_GLYPHS_COLOR 129
#define IDB_EMBLEM 161
#define IDB_GLYPHS_MONO 163

// Controls
#define IDC_STATIC (-1)
#define IDC_HOVER_TEXT 1002
#define IDC_RESULT 1003
#define IDC_CLEAR 1006
#define IDC_COLOR 1008

// The system menu's About item; system commands keep the low four bits free.
#define IDM_ABOUTBOX 0x0010

// Commands the letter keys post to the calculator dialog, key index in lParam.
#define ID_KEY_PRESSED 1000
#define ID_KEY_HOVER 1001

// The context menu's commands, also given by the keyboard shortcuts.
#define ID_COPY_SUM 32771
#define ID_COPY_WORD 32772
#define ID_PASTE_WORD 32773

// The context menu's ways of counting, in the order of the methods they
// choose (the key table's METHOD_GREAT ... METHOD_REDUCED), also given by
// Ctrl+1 ... Ctrl+4.
#define ID_METHOD_GREAT 32774
#define ID_METHOD_STANDARD 32775
#define ID_METHOD_ORDINAL 32776
#define ID_METHOD_REDUCED 32777

// The keys' control ids are IDC_KEY_FIRST plus the key index.
#define IDC_KEY_FIRST 10000

// The application manifest's resource id (its type is 24)
#define IDR_MANIFEST 1
