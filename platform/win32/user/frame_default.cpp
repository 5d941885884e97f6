// The plain frame the core draws until the frames and menus code takes this
// file's place: the non-client area filled with the button face, and hit
// testing that knows only the client area.
#include "window_system.h"

namespace orva::user
{

std::optional<LRESULT> FrameDefWindowProc(HWND hwnd, UINT msg, WPARAM, LPARAM)
{
    if (msg != WM_NCPAINT)
        return std::nullopt;
    HDC hdc = GetWindowDC(hwnd);
    if (hdc == nullptr)
        return 0;
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    OffsetRect(&client, origin.x - window.left, origin.y - window.top);
    OffsetRect(&window, -window.left, -window.top);
    ExcludeClipRect(hdc, client.left, client.top, client.right, client.bottom);
    FillRect(hdc, &window, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
    ReleaseDC(hwnd, hdc);
    return 0;
}

} // namespace orva::user
