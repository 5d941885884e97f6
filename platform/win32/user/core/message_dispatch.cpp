// SendMessage, CallWindowProc, DispatchMessage and TranslateMessage: calling
// window procedures directly, through whatever subclass is installed.
#include "user/core/key_state.h"
#include "user/core/message_queue.h"
#include "user/core/window_table.h"

#include "kernel/ansi_text.h"
#include "kernel/winbase.h"
#include "winerror.h"

using namespace orva::user;

namespace
{

// What an ANSI window's WM_CHAR carries: the character in the ANSI code page.
WPARAM AnsiCharacter(char32_t c)
{
    // ASCII passes through unchanged.
    if (c < 0x80)
        return c;
    // Only one UTF-16 unit is converted, so a character above the BMP becomes U+FFFD first; only
    // the first byte of the ANSI result is kept.
    const std::u16string unit(1, c < 0x10000 ? static_cast<char16_t>(c) : u'\uFFFD');
    return static_cast<unsigned char>(orva::kernel::ToAnsi(unit)[0]);
}

} // namespace

LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST)
    {
        // A broadcast reaches top-level windows only, and the return value is always 0. The loop
        // walks a copy of the list and checks each handle again, so a procedure can create or
        // destroy windows while the broadcast runs.
        for (HWND top : std::vector<HWND>(TopLevelWindows()))
            if (LookUpWindow(top) != nullptr)
                SendMessageA(top, Msg, wParam, lParam);
        return 0;
    }
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return 0;
    WNDPROC proc = w->proc;
    // A window with no procedure gets default handling.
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
        // The character is read from the key state as of the messages converted so far.
        const char32_t ch = CharacterForKey(static_cast<UINT>(lpMsg->wParam));
        // The character is posted, not sent, so it keeps the key message's lParam. Retrieve
        // returns posted messages before any further input, so the character comes ahead of the
        // next key.
        if (ch != 0)
            PostToQueue(lpMsg->hwnd, lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                        AnsiCharacter(ch), lpMsg->lParam);
        // TRUE for any key-down, even one that makes no character.
        return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        return FALSE;
    }
}
