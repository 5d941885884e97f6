// TranslateAccelerator: a key message that matches an entry of the table
// becomes a command sent straight to the window. Virtual-key entries match
// WM_KEYDOWN and WM_SYSKEYDOWN with exactly their Shift, Ctrl and Alt; the
// others match the character of WM_CHAR and WM_SYSCHAR, Alt included. An
// entry whose command is an item of the window menu sends WM_SYSCOMMAND, and
// nothing when that item is grayed or disabled; the key counts as translated
// either way.
#include "user/accelerators/accelerators.h"

#include "user/core/window_system.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>

using namespace orva::user;
using namespace orva::user::accelerators;

namespace
{

constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;

bool Down(int vk)
{
    return GetKeyState(vk) < 0;
}

BYTE HeldModifiers()
{
    return static_cast<BYTE>((Down(VK_SHIFT) ? FSHIFT : 0) | (Down(VK_CONTROL) ? FCONTROL : 0) |
                             (Down(VK_MENU) ? FALT : 0));
}

const ACCEL* Match(const AcceleratorTable& table, const MSG& msg)
{
    const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (!keyDown && !character)
        return nullptr;
    const BYTE held = HeldModifiers();
    const auto key = static_cast<WORD>(msg.wParam);
    auto matches = [&](const ACCEL& a)
    {
        if (a.key != key || ((a.fVirt & FVIRTKEY) != 0) != keyDown)
            return false;
        // A character already carries its Shift and Ctrl.
        const BYTE wanted = keyDown ? kModifiers : FALT;
        return (a.fVirt & wanted) == (held & wanted);
    };
    const auto it = std::find_if(table.entries.begin(), table.entries.end(), matches);
    return it != table.entries.end() ? &*it : nullptr;
}

// The state of the window menu's item for `command`; -1 when it has none.
UINT WindowMenuState(HWND hwnd, UINT command)
{
    const DWORD error = GetLastError();
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    const UINT state =
        menu != nullptr ? GetMenuState(menu, command, MF_BYCOMMAND) : static_cast<UINT>(-1);
    SetLastError(error); // an item not found is no failure here
    return state;
}

void SendCommand(HWND hwnd, WORD command)
{
    if (WindowMenuState(hwnd, command) == static_cast<UINT>(-1))
    {
        // No menu item stands for it: the command goes even to a minimized or
        // disabled window, marked as an accelerator's.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
        return;
    }
    // An item of the window menu: as if the menu were opened, then chosen.
    // A disabled window opens no menu; under capture the menu is not
    // prepared, but the command still goes.
    if (!IsWindowEnabled(hwnd))
        return;
    if (GetCapture() == nullptr)
    {
        HMENU menu = GetSystemMenu(hwnd, FALSE);
        SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        if (IsWindow(hwnd) && IsMenu(menu))
            SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                         MAKELPARAM(0, TRUE));
    }
    if (!IsWindow(hwnd))
        return;
    const UINT state = WindowMenuState(hwnd, command);
    if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) != 0)
        return;
    // WM_SYSCOMMAND carries no mark of where it came from.
    SendMessageA(hwnd, WM_SYSCOMMAND, command, 0);
}

} // namespace

int WINAPI TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    const AcceleratorTable* table = CheckedTable(hAccTable);
    if (table == nullptr)
        return 0;
    if (lpMsg == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const ACCEL* match = Match(*table, *lpMsg);
    if (match == nullptr || !CheckLiveWindow(hWnd))
        return 0;
    // The table may go while the window handles the command.
    const WORD command = match->cmd;
    SendCommand(hWnd, command);
    return 1;
}
