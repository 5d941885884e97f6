// Template bytes to windows: a dialog made from them in the headless host,
// its queue handled until idle, then destroyed. Refused or accepted, nothing
// may crash, and nothing may outlive the dialog.
#include "headless_host.h"
#include "run_until_idle.h"

#include "user/dialogs/dialogs.h"
#include "user/core/window_system.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{

INT_PTR CALLBACK Proc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A small screen keeps the largest dialog the manager accepts small too.
    static orva::host::HeadlessHost* host = new orva::host::HeadlessHost({320, 240});
    (void)host;
    // Templates sit on DWORD boundaries; a vector's storage does.
    const std::vector<BYTE> bytes(data, data + size);
    const std::size_t before = orva::user::LiveWindowCount();
    HWND dialog = orva::user::dialogs::CreateFromTemplate(GetModuleHandleA(nullptr), bytes, nullptr,
                                                          &Proc, 0);
    if (dialog != nullptr)
    {
        orva::host::RunUntilIdle(10000);
        DestroyWindow(dialog);
    }
    orva::host::RunUntilIdle(10000);
    if (orva::user::LiveWindowCount() != before)
        std::abort();
    return 0;
}
