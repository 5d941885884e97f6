// Modal loops take their messages the way GetMessage does, one at a time,
// and hear when the desktop asks the program to end.
#include "user/core/window_system.h"

#include "host/host.h"

namespace orva::user
{

bool NextModalMessage(MSG& msg)
{
    while (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        WaitMessage();
    if (msg.message == WM_QUIT)
    {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    return true;
}

bool IsMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

bool DesktopAskedToEnd()
{
    return host::ActiveHost().EndRequested();
}

} // namespace orva::user
