// The class of popup menu windows, "#32768": they never take activation or
// focus, paint the open menu's items, and leave input to the menu loop.
#include "user/menus/menus.h"

#include "user/core/window_system.h"

namespace orva::user::menus
{
namespace
{

LRESULT CALLBACK MenuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        if (HDC hdc = BeginPaint(hwnd, &ps))
        {
            PaintMenuWindow(hwnd, hdc);
            EndPaint(hwnd, &ps);
        }
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

LPCSTR MenuWindowClass()
{
    static const ATOM atom = []
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = MenuWindowProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
        wc.lpszClassName = MAKEINTATOM(0x8000);
        return RegisterSystemClass(wc);
    }();
    return MAKEINTATOM(atom);
}

} // namespace orva::user::menus
