// SendMessage, CallWindowProc, DispatchMessage and TranslateMessage: calling
// window procedures directly, through whatever subclass is installed.
#include "user/core/key_state.h"
#include "user/core/message_queue.h"
#include "user/core/window_table.h"

#include "kernel/winbase.h"
#include "winerror.h"

using namespace orva::user;

LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST)
    {
        for (HWND top : std::vector<HWND>(TopLevelWindows()))
            if (LookUpWindow(top) != nullptr)
                SendMessageA(top, Msg, wParam, lParam);
        return 0;
    }
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return 0;
    WNDPROC proc = w->proc;
    if (proc == nullptr)
        return DefWindowProcA(hWnd, Msg, wParam, lParam);
    return proc(hWnd, Msg, wParam, lParam);
}

LRESULT WINAPI CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam,
                               LPARAM lParam)
{
    if (lpPrevWndFunc == nullptr)
        return 0;
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

LRESULT WINAPI DispatchMessageA(const MSG* lpMsg)
{
    if (lpMsg == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Thread messages have no window to go to.
    if (lpMsg->hwnd == nullptr)
        return 0;
    Window* w = CheckedWindow(lpMsg->hwnd);
    if (w == nullptr)
        return 0;
    return SendMessageA(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

BOOL WINAPI TranslateMessage(const MSG* lpMsg)
{
    if (lpMsg == nullptr)
        return FALSE;
    switch (lpMsg->message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    {
        const int ch = CharacterForKey(static_cast<UINT>(lpMsg->wParam));
        if (ch != 0)
            PostToQueue(lpMsg->hwnd, lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                        static_cast<WPARAM>(ch), lpMsg->lParam);
        return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        return FALSE;
    }
}
