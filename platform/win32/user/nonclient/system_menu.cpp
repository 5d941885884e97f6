// GetSystemMenu and the standard window menu: Restore, Move, Size, Minimize,
// Maximize, a separator and Close (the default item). A window that can
// neither be sized, minimized nor maximized gets only Move and Close.
#include "user/nonclient/nonclient.h"

#include "user/menus/menus.h"
#include "user/core/window_system.h"

#include <map>

namespace orva::user::nonclient
{
namespace
{

// One menu per window handle. The function-local static is built on first call and lives for the
// rest of the program, so entries stay until ForgetSystemMenu, ExistingMenu or DropStale removes
// them.
std::map<HWND, HMENU>& SystemMenus()
{
    static std::map<HWND, HMENU> menus;
    return menus;
}

// Windows that died without their WM_NCDESTROY reaching DefWindowProc.
void DropStale()
{
    // Only SystemMenuOf calls this, just before it adds a new entry, so entries of dead windows
    // are cleared lazily and never on a lookup. The loop takes erase's return value as the next
    // position because the erased iterator is no longer valid.
    auto& menus = SystemMenus();
    for (auto it = menus.begin(); it != menus.end();)
        if (!IsLiveWindow(it->first))
        {
            menus::DestroyMenuTree(it->second);
            it = menus.erase(it);
        }
        else
            ++it;
}

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

// Any of the minimize box, maximize box or thick frame bits gives the full list:
// WS_OVERLAPPEDWINDOW makes Restore, Move, Size, Minimize, Maximize, a separator and Close.
// WS_POPUPWINDOW has none of them and gets Move, the separator and Close. WS_MINIMIZEBOX and
// WS_MAXIMIZEBOX share their values with WS_GROUP and WS_TABSTOP, so this test cannot tell those
// bits apart.
HMENU BuildStandardMenu(DWORD style)
{
    HMENU menu = CreatePopupMenu();
    // A failed build returns null; SystemMenuOf then stores nothing, so the next call tries to
    // build again.
    if (menu == nullptr)
        return nullptr;
    if ((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) != 0)
    {
        AppendMenuA(menu, MF_STRING, SC_RESTORE, "&Restore");
        AppendMenuA(menu, MF_STRING, SC_MOVE, "&Move");
        AppendMenuA(menu, MF_STRING, SC_SIZE, "&Size");
        AppendMenuA(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
        AppendMenuA(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    }
    else
        AppendMenuA(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    // FALSE makes SC_CLOSE a command id, not a position, so Close is the default item whichever
    // list was built.
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    return menu;
}

// Items are found by their SC_ command id. On the short Move-and-Close menu the Restore, Size,
// Minimize and Maximize calls find no item to change.
void Enable(HMENU menu, UINT command, bool enabled)
{
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// A stored handle the program has already destroyed is dropped here, so SystemMenuOf builds a
// fresh menu instead of handing back a dead handle.
HMENU ExistingMenu(HWND hwnd)
{
    auto& menus = SystemMenus();
    auto it = menus.find(hwnd);
    if (it == menus.end())
        return nullptr;
    if (!IsMenu(it->second)) // the program destroyed it
    {
        menus.erase(it);
        return nullptr;
    }
    return it->second;
}

} // namespace

// The new menu has to be in the map before UpdateSystemMenu runs, because that function finds it
// only through ExistingMenu; if the build failed, the update finds nothing and null is returned.
HMENU SystemMenuOf(HWND hwnd)
{
    if (!IsLiveWindow(hwnd) || (StyleOf(hwnd) & WS_SYSMENU) == 0)
        return nullptr;
    if (HMENU existing = ExistingMenu(hwnd))
        return existing;
    DropStale();
    HMENU menu = BuildStandardMenu(StyleOf(hwnd));
    if (menu != nullptr)
        SystemMenus()[hwnd] = menu;
    UpdateSystemMenu(hwnd);
    return menu;
}

// A maximized WS_OVERLAPPEDWINDOW window gets Restore and Minimize enabled and Move, Size and
// Maximize grayed. A minimized one gets Restore, Move and Maximize enabled and Size and Minimize
// grayed.
void UpdateSystemMenu(HWND hwnd)
{
    HMENU menu = ExistingMenu(hwnd);
    if (!IsLiveWindow(hwnd) || menu == nullptr)
        return;
    const DWORD style = StyleOf(hwnd);
    const bool minimized = (style & WS_MINIMIZE) != 0;
    const bool maximized = (style & WS_MAXIMIZE) != 0;
    const bool sizable = (style & WS_THICKFRAME) != 0;
    Enable(menu, SC_RESTORE, minimized || maximized);
    Enable(menu, SC_MOVE, !maximized);
    Enable(menu, SC_SIZE, sizable && !minimized && !maximized);
    Enable(menu, SC_MINIMIZE, (style & WS_MINIMIZEBOX) != 0 && !minimized);
    Enable(menu, SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) != 0 && !maximized);
    // Close depends on the class, not the window: CS_NOCLOSE in the class style grays it for every
    // window of that class.
    const bool noClose = (GetClassLongA(hwnd, GCL_STYLE) & CS_NOCLOSE) != 0;
    Enable(menu, SC_CLOSE, !noClose);
}

// Does nothing for a window that has no menu. Otherwise the menu is destroyed and the next
// SystemMenuOf builds the standard one again.
void ForgetSystemMenu(HWND hwnd)
{
    auto& menus = SystemMenus();
    auto it = menus.find(hwnd);
    if (it == menus.end())
        return;
    menus::DestroyMenuTree(it->second);
    menus.erase(it);
}

} // namespace orva::user::nonclient

using namespace orva::user;
using namespace orva::user::nonclient;

// With bRevert set, any changed menu is thrown away and the result is null; the next call without
// bRevert builds the standard menu fresh for the window's current styles.
HMENU WINAPI GetSystemMenu(HWND hWnd, BOOL bRevert)
{
    if (!CheckLiveWindow(hWnd))
        return nullptr;
    if (bRevert)
    {
        ForgetSystemMenu(hWnd);
        return nullptr;
    }
    return SystemMenuOf(hWnd);
}
