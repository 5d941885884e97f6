// One paste's figures, for bench/clipboard_figures.py: with another program's
// text on the desktop's clipboard, what the menu's check of Paste costs
// (IsClipboardFormatAvailable with the clipboard closed, as the context menu
// asks it), then the paste itself (OpenClipboard, GetClipboardData of
// CF_UNICODETEXT, CloseClipboard): its wall time, its CPU time, and how much
// more memory is resident after it, and after a second paste of the same
// text, and the CPU time of both pastes and the host's stop, which drains
// what the owner still sends. One line of numbers:
//   menu_ms paste_wall_ms paste_cpu_ms first_rss_kb second_rss_kb units offered all_cpu_ms
#include "host/desktop_host.h"

#include <windows.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace
{

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

double CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t)
    { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct Paste
{
    double wallMs = 0;
    double cpuMs = 0;
    std::size_t units = 0;
};

Paste PasteOnce()
{
    Paste paste;
    const double cpu = CpuMs();
    const auto start = std::chrono::steady_clock::now();
    if (OpenClipboard(nullptr))
    {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
            paste.units = GlobalSize(data) / sizeof(WCHAR);
        CloseClipboard();
    }
    paste.wallMs = Since(start);
    paste.cpuMs = CpuMs() - cpu;
    return paste;
}

} // namespace

int main()
{
    if (!orva::host::StartDesktopHost("clipboard_paste_figures"))
        return 3;
    const long before = ResidentKb();
    auto start = std::chrono::steady_clock::now();
    const bool offered = IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
    const double menu = Since(start);

    // The first paste also brings in the code and the buffers a paste uses;
    // the second shows what stays of a text.
    const double cpuBefore = CpuMs();
    const Paste first = PasteOnce();
    const long afterFirst = ResidentKb();
    PasteOnce();
    const long afterSecond = ResidentKb();
    // Stopping the host finishes what the owner still sends.
    orva::host::StopDesktopHost();
    const double cpuAll = CpuMs() - cpuBefore;
    std::printf("%.2f %.2f %.2f %ld %ld %zu %d %.2f\n", menu, first.wallMs, first.cpuMs,
                afterFirst - before, afterSecond - afterFirst, first.units, offered ? 1 : 0,
                cpuAll);
    return 0;
}
