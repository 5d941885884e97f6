#include "program_run.h"

#include <afxwin.h>

namespace orva::test
{

ProgramRun::ProgramRun() = default;

int ProgramRun::Run(std::vector<Step> steps)
{
    m_steps = std::move(steps);
    m_next = 0;
    m_ranOut = false;
    host.SetIdleHandler(
        [this]
        {
            if (m_next >= m_steps.size())
            {
                m_ranOut = true;
                // Nothing more to give: end the program the way a person would.
                if (HWND calculator = Calculator())
                    PostMessageA(calculator, WM_CLOSE, 0, 0);
                return true;
            }
            m_steps[m_next++](*this);
            return true;
        });
    char commandLine[] = "";
    const int exitCode = AfxWinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
    host.SetIdleHandler(nullptr);
    return exitCode;
}

HWND ProgramRun::Calculator() const
{
    return TopLevelTitled("ORVA NUMERIKA");
}

HWND ProgramRun::TopLevelTitled(const std::string& title)
{
    struct Search
    {
        const std::string& title;
        HWND found = nullptr;
    } search{title};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL
        {
            auto& s = *reinterpret_cast<Search*>(lParam);
            char text[256] = {};
            GetWindowTextA(hwnd, text, sizeof text);
            if (s.title != text)
                return TRUE;
            s.found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ProgramRun::Key(int index) const
{
    return GetDlgItem(Calculator(), 10000 + index);
}

POINT ProgramRun::CentreOf(HWND hwnd) const
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::string ProgramRun::FieldText(int id) const
{
    char text[256] = {};
    GetDlgItemTextA(Calculator(), id, text, sizeof text);
    return text;
}

Image ProgramRun::ClientArea(HWND hwnd) const
{
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const Image screen = Screen();
    Image area;
    area.width = client.right;
    area.height = client.bottom;
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            area.pixels.push_back(screen.at(origin.x + x, origin.y + y));
    return area;
}

} // namespace orva::test
