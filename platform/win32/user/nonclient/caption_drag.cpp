// Moving a window by its caption: the whole window follows the pointer (no
// outline), with WM_ENTERSIZEMOVE, WM_MOVING for each step and
// WM_EXITSIZEMOVE. Escape puts the window back where it was and ends the
// move; so does the desktop asking the program to end, which would
// otherwise wait for a button no one may let go.
#include "user/nonclient/nonclient.h"

#include "user/core/window_system.h"

namespace orva::user::nonclient
{
namespace
{

void MoveTo(HWND hwnd, RECT r)
{
    SendMessageA(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
    SetWindowPos(hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void MoveByCaption(HWND hwnd, POINT screen)
{
    if (!IsLiveWindow(hwnd) || GetKeyState(VK_LBUTTON) >= 0 || DesktopAskedToEnd())
        return;
    RECT start;
    GetWindowRect(hwnd, &start);
    SendMessageA(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(hwnd);
    bool done = false;
    MSG m{};
    // The end's close request, taken here, is dispatched before the loop
    // sees the end.
    while (!done && !DesktopAskedToEnd() && GetCapture() == hwnd && IsWindow(hwnd) &&
           NextModalMessage(m))
    {
        if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)
        {
            RECT r = start;
            OffsetRect(&r, m.pt.x - screen.x, m.pt.y - screen.y);
            RECT now;
            GetWindowRect(hwnd, &now);
            if (r.left != now.left || r.top != now.top)
                MoveTo(hwnd, r);
            done = m.message == WM_LBUTTONUP;
        }
        else if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN)
        {
            if (m.wParam == VK_ESCAPE)
                MoveTo(hwnd, start);
            done = m.wParam == VK_ESCAPE || m.wParam == VK_RETURN;
        }
        else if (!IsMouseMessage(m.message) && !IsKeyMessage(m.message))
            DispatchMessageA(&m);
    }
    if (!done && DesktopAskedToEnd() && IsWindow(hwnd))
        MoveTo(hwnd, start);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (IsWindow(hwnd))
        SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace orva::user::nonclient
