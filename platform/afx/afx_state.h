// The framework's state for the user-interface thread, shared by its source
// files and not part of its public headers: the message being handled (for
// Default and reflection), the dialog being created, the window whose data
// exchange is running, and the idle-time cleanup of temporary objects.
#pragma once

#include "afxwin.h"

namespace afx_detail
{

struct ThreadState
{
    // The innermost message a framework window is handling.
    MSG lastSentMsg{};
    // How many framework window procedures are on the stack.
    int dispatchDepth = 0;
    // The dialog that DoModal is creating; its first message attaches it.
    CWnd* wndInit = nullptr;
    // While a window's data exchange runs, its controls' notifications are dropped.
    HWND lockoutNotifyWindow = nullptr;
};

ThreadState& State();

// CWnd::m_nFlags: a modal loop runs for the window, and is to go on.
constexpr UINT kModalLoop = 0x0010;
constexpr UINT kContinueModal = 0x0020;

// F1 without Shift, Ctrl or Alt becomes the ID_HELP command of the framework
// window the key was pressed in (its top-level window); TRUE when it did.
BOOL TranslateHelpKey(const MSG* pMsg);

// Frees the temporary CWnd, CMenu, CDC and CGdiObject objects, but only when no
// message handler is running: a handler that opened a modal box may still
// hold one when the box's loop goes idle.
void IdleCleanup();

} // namespace afx_detail
