/*
 * Runs the calculator for the benchmarks. Each Run enters the program through AfxWinMain, and the
 * host's idle handler finds the calculator by its title and calls the benchmark's action whenever
 * the program waits. Once the action returns false, the handler closes the window, or posts a quit
 * if no calculator was found. A ScopedHive points the registry at a temporary file for the
 * session's life.
 */
#include "calculator_session.h"

#include "registry/hive_store.h"

#include <afxwin.h>

#include <cstdlib>
#include <string>

namespace orva::bench
{

ScopedHive::ScopedHive()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orva-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so on success the string names the new folder; on
    // failure no variable is set.
    if (::mkdtemp(pattern.data()) == nullptr)
        return; // the program then finds no hive and keeps its default
    m_folder = pattern;
    ::setenv(registry::kHiveEnvironmentVariable, (m_folder / "user.reg").c_str(), 1);
}

ScopedHive::~ScopedHive()
{
    ::unsetenv(registry::kHiveEnvironmentVariable);
    std::error_code error;
    if (!m_folder.empty())
        std::filesystem::remove_all(m_folder, error);
}

namespace
{

HWND TopLevelTitled(const char* title)
{
    struct Search
    {
        const char* title;
        HWND found = nullptr;
    } search{title};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL
        {
            auto& s = *reinterpret_cast<Search*>(lParam);
            char text[64] = {};
            GetWindowTextA(hwnd, text, sizeof text);
            // A title longer than the buffer is cut short, and then never matches.
            if (std::string(text) != s.title)
                return TRUE;
            s.found = hwnd;
            // FALSE stops the enumeration at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

bool CalculatorSession::Run(const IdleAction& action)
{
    m_calculator = nullptr;
    bool found = false;
    bool closing = false;
    Host().SetIdleHandler(
        [&]
        {
            // Still waiting after it was told to close: the host reports it.
            if (closing)
                return false;
            // The window is found on the first wait and kept; if it is missing then, the run quits
            // at once.
            if (m_calculator == nullptr)
                m_calculator = TopLevelTitled("ORVA NUMERIKA");
            found = found || m_calculator != nullptr;
            if (m_calculator != nullptr && action())
                return true;
            closing = true;
            if (m_calculator != nullptr)
                PostMessageA(m_calculator, WM_CLOSE, 0, 0);
            else
                PostQuitMessage(0);
            return true;
        });
    char commandLine[] = "";
    AfxWinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
    Host().SetIdleHandler(nullptr);
    // The process would end here, and its queue with it: the quit that the
    // main window's end posted must not end the next run at once.
    MSG msg;
    // The messages are removed without being dispatched.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
    }
    m_calculator = nullptr;
    return found;
}

POINT CalculatorSession::CentreOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void CalculatorSession::ClickAt(POINT screen)
{
    Host().AdvanceClock(1000);
    Host().Click({screen.x, screen.y});
}

void CalculatorSession::ChooseAbout()
{
    m_host.KeyDown(VK_MENU);
    m_host.Key(VK_SPACE);
    m_host.KeyUp(VK_MENU);
    m_host.Key('A');
}

} // namespace orva::bench
