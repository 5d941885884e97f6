// The idle loop of tests: PeekMessage, TranslateMessage, DispatchMessage until
// PeekMessage finds nothing, which also presents the changed pixels.
#include "run_until_idle.h"

#include <windows.h>

namespace orva::host
{

IdleResult RunUntilIdle(std::size_t maxMessages)
{
    IdleResult result;
    MSG msg;
    while (result.messages < maxMessages)
    {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            result.idle = true;
            return result;
        }
        ++result.messages;
        if (msg.message == WM_QUIT)
        {
            result.quit = true;
            result.exitCode = static_cast<int>(msg.wParam);
            return result;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return result;
}

} // namespace orva::host
