// The window system's clipboard on a real desktop, for the clipboard session:
//   clipboard_probe get         prints the clipboard's CF_UNICODETEXT as UTF-8
//   clipboard_probe available   prints whether CF_UNICODETEXT is there, as a
//                               menu would ask it (yes or no)
//   clipboard_probe set TEXT    puts TEXT on the clipboard as CF_UNICODETEXT
//                               and answers other programs until it ends
//                               (a signal, or the clipboard taken by another)
#include "host/desktop_host.h"
#include "kernel/utf8_text.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace
{

int Get()
{
    if (OpenClipboard(nullptr) == FALSE)
        return 2;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    std::u16string text;
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(data)))
    {
        text = units;
        GlobalUnlock(data);
    }
    CloseClipboard();
    if (data == nullptr)
        return 1;
    const std::string utf8 = orva::kernel::ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return 0;
}

int Set(const char* utf8)
{
    // The clipboard's data needs an owner window; it never shows.
    HWND owner = CreateWindowExA(0, "STATIC", "clipboard", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    if (owner == nullptr || OpenClipboard(owner) == FALSE || EmptyClipboard() == FALSE)
        return 2;
    const std::u16string text = orva::kernel::FromUtf8(utf8);
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (void* to = GlobalLock(block))
    {
        std::memcpy(to, text.c_str(), bytes);
        GlobalUnlock(block);
    }
    const bool placed = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    CloseClipboard();
    if (!placed)
        return 2;
    std::puts("set");
    std::fflush(stdout);
    // Other programs' requests are answered while the queue is read.
    while (GetClipboardOwner() == owner)
    {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Another program's copy shows once the clipboard is read again.
        IsClipboardFormatAvailable(CF_UNICODETEXT);
    }
    DestroyWindow(owner);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!orva::host::StartDesktopHost("clipboard_probe"))
        return 3;
    int status = 64;
    if (argc == 2 && std::strcmp(argv[1], "get") == 0)
        status = Get();
    else if (argc == 2 && std::strcmp(argv[1], "available") == 0)
        status = std::puts(IsClipboardFormatAvailable(CF_UNICODETEXT) ? "yes" : "no") < 0;
    else if (argc == 3 && std::strcmp(argv[1], "set") == 0)
        status = Set(argv[2]);
    const bool failed = orva::host::DesktopHostFailed();
    orva::host::StopDesktopHost();
    return failed ? 3 : status;
}
