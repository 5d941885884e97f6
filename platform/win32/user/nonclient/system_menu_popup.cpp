// Showing the system menu: placed below the caption icon (or at the pointer),
// its items grayed as the window's state says, and the chosen command posted
// as WM_SYSCOMMAND, with the pointer position when chosen with the mouse.
#include "user/nonclient/nonclient.h"

#include "user/menus/menus.h"
#include "user/core/window_system.h"

namespace orva::user::nonclient
{

void OpenSystemMenu(HWND hwnd, SystemMenuOpening how, POINT screen)
{
    HMENU menu = SystemMenuOf(hwnd);
    if (!IsLiveWindow(hwnd) || menu == nullptr)
        return;
    UpdateSystemMenu(hwnd);
    const FrameLayout f = LayOutFrame(hwnd);
    menus::TrackOptions options;
    options.flags = TPM_LEFTBUTTON | TPM_RIGHTBUTTON;
    options.system = true;
    POINT at = screen;
    if (how != SystemMenuOpening::AtPoint)
    {
        const RECT anchor = ToScreen(f, IsRectEmpty(&f.sysMenu) ? f.caption : f.sysMenu);
        at = {anchor.left, anchor.bottom};
    }
    options.selectFirst = how == SystemMenuOpening::Keyboard;
    if (how == SystemMenuOpening::Icon)
    {
        options.fromIcon = true;
        options.icon = ToScreen(f, f.sysMenu);
        options.openTime = static_cast<DWORD>(GetMessageTime());
    }
    const menus::TrackResult r = menus::TrackMenu(menu, hwnd, at.x, at.y, options);
    if (!IsWindow(hwnd))
        return;
    if (r.closeRequested)
        PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (r.chosen)
        PostMessageA(hwnd, WM_SYSCOMMAND, r.command,
                     r.byMouse ? MAKELPARAM(static_cast<WORD>(r.at.x), static_cast<WORD>(r.at.y))
                               : 0);
}

} // namespace orva::user::nonclient
