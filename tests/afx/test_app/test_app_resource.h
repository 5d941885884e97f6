// Identifiers of the test application's resources and controls, shared by its
// resource script and its code.
#pragma once

#define IDD_TEST_MAIN 100
#define IDD_TEST_BOX 101
#define IDR_TEST_MENU 130
#define IDR_TEST_ACCEL 131

#define IDC_FIELD 1001
#define IDC_COLORED 1002
#define IDC_PLAIN 1003
#define IDC_REFLECTING 1004
#define IDC_OVERRIDDEN 1005
#define IDC_BASE_ONLY 1006
#define IDC_CHECK 1007
#define IDC_OPTION 1010
#define IDC_NAME 1011

// Children the main dialog creates itself: an owner-drawn key and its neighbour.
#define IDC_DRAWN 2000
#define IDC_DRAWN_NEXT 2001

// Private commands a key posts to its parent, the key's number in lParam.
#define ID_KEY_PRESSED 1000
#define ID_KEY_MOVED 1001
// A command nothing in the dialog's own OnCommand knows.
#define ID_UNKNOWN_PRIVATE 1020

// The main dialog's system menu item that opens the box.
#define IDM_BOX 0x0020

// The context menu's commands; Copy has a keyboard shortcut too.
#define ID_TEST_COPY 32771
#define ID_TEST_PASTE 32772
#define ID_TEST_OPTION 32773
