// Makes the README's picture of the calculator: runs the whole program in the
// headless host on a hive of its own (so a first start's colour mode shows and
// the user's setting is untouched), clicks the keys of a word as a person
// would, and writes the calculator's window as a PNG; then opens the context
// menu with a right click and writes the window with the menu, which shows
// the word's sum under each way of counting:
//   readme_screenshot <window.png> <menu.png>
#include "headless_host.h"
#include "png_writer.h"
#include "tool_files.h"

#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

using namespace orva::tools;

// Shalom: Shin, Lamed, Vav and the final Mem, by key index.
constexpr int kWord[] = {21, 12, 6, 25};
constexpr int kFirstKeyId = 10000;
constexpr const char* kCalculatorTitle = "ORVA NUMERIKA";

HWND FindCalculator()
{
    HWND found = nullptr;
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL
        {
            char text[64] = {};
            GetWindowTextA(hwnd, text, sizeof text);
            if (std::string(text) != kCalculatorTitle)
                return TRUE;
            *reinterpret_cast<HWND*>(lParam) = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The shown popup menu's rectangle, or an empty one.
RECT OpenMenu(const orva::host::HeadlessHost& host)
{
    for (const auto& s : host.Surfaces())
        if (s.role == orva::host::SurfaceRole::Popup && s.shown)
            return {s.rect.left, s.rect.top, s.rect.right, s.rect.bottom};
    return {};
}

bool WriteArea(const orva::host::HeadlessHost& host, RECT r, const char* path)
{
    const orva::host::Screenshot screen = host.ComposedScreen();
    r = {std::max<LONG>(0, r.left), std::max<LONG>(0, r.top), std::min<LONG>(screen.width, r.right),
         std::min<LONG>(screen.height, r.bottom)};
    std::vector<std::uint32_t> pixels;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            pixels.push_back(screen.at(x, y));
    return WritePng(path, r.right - r.left, r.bottom - r.top, pixels, false);
}

orva::host::Point CentreOf(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

int main(int argc, char** argv)
{
    if (!CheckUsage(argc, Exactly(2), argv[0], "<window.png> <menu.png>"))
        return kExitUsage;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orva_screenshot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ::setenv("ORVA_WIN32_USER_HIVE", (folder / "hive.reg").c_str(), 1);

    orva::host::HeadlessHost host;
    std::size_t typed = 0;
    bool closing = false;
    bool menuAsked = false;
    bool windowWritten = false;
    bool written = false;
    host.SetIdleHandler(
        [&]
        {
            HWND calculator = FindCalculator();
            if (calculator == nullptr || closing)
                return false;
            if (typed < std::size(kWord))
            {
                // A second apart, so that no two clicks make a double click.
                host.AdvanceClock(1000);
                host.Click(CentreOf(GetDlgItem(calculator, kFirstKeyId + kWord[typed++])));
                return true;
            }
            RECT r{};
            GetWindowRect(calculator, &r);
            if (!menuAsked)
            {
                menuAsked = true;
                windowWritten = WriteArea(host, r, argv[1]);
                // On the background, below the keyboard, away from keys and fields.
                host.AdvanceClock(1000);
                host.Click({r.left + 20, r.bottom - 60}, orva::host::MouseButton::Right);
                return true;
            }
            RECT menu = OpenMenu(host);
            UnionRect(&menu, &menu, &r);
            written = windowWritten && WriteArea(host, menu, argv[2]);
            closing = true;
            EndMenu();
            PostMessageA(calculator, WM_CLOSE, 0, 0);
            return true;
        });
    char commandLine[] = "";
    AfxWinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
    host.SetIdleHandler(nullptr);
    std::filesystem::remove_all(folder);
    if (!written)
        return ReportFailure(argv[0], "the calculator never showed");
    return 0;
}
