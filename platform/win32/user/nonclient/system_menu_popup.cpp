// Showing the system menu: placed below the caption icon (or at the pointer),
// its items grayed as the window's state says, and the chosen command posted
// as WM_SYSCOMMAND, with the pointer position when chosen with the mouse.
#include "user/nonclient/frame_actions.h"

#include "user/nonclient/frame_geometry.h"
#include "user/menus/menu_tracker.h"
#include "user/nonclient/system_menu.h"

namespace orva::user::nonclient
{

void OpenSystemMenu(HWND hwnd, SystemMenuOpening how, POINT screen)
{
    Window* w = LookUpWindow(hwnd);
    HMENU menu = SystemMenuOf(hwnd);
    if (w == nullptr || menu == nullptr)
        return;
    UpdateSystemMenu(hwnd);
    const FrameLayout f = LayOutFrame(*w);
    menus::TrackOptions options;
    options.flags = TPM_LEFTBUTTON | TPM_RIGHTBUTTON;
    options.system = true;
    POINT at = screen;
    if (how != SystemMenuOpening::AtPoint)
    {
        const RECT anchor = ToScreen(*w, IsRectEmpty(&f.sysMenu) ? f.caption : f.sysMenu);
        at = {anchor.left, anchor.bottom};
    }
    options.selectFirst = how == SystemMenuOpening::Keyboard;
    if (how == SystemMenuOpening::Icon)
    {
        options.fromIcon = true;
        options.icon = ToScreen(*w, f.sysMenu);
        options.openTime = static_cast<DWORD>(GetMessageTime());
    }
    const menus::TrackResult r = menus::TrackMenu(menu, hwnd, at.x, at.y, options);
    if (LookUpWindow(hwnd) == nullptr)
        return;
    if (r.closeRequested)
        PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (r.chosen)
        PostMessageA(hwnd, WM_SYSCOMMAND, r.command,
                     r.byMouse ? MAKELPARAM(static_cast<WORD>(r.at.x), static_cast<WORD>(r.at.y))
                               : 0);
}

} // namespace orva::user::nonclient
