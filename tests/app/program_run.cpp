/*
 * Runs the program's MFC entry point inside the headless host and feeds it test steps from the
 * host's idle handler, one step per idle call, in order. Steps drive input through the host:
 * clicks at window centres with the clock moved past the double-click time, keys, and hit-tested
 * frame parts. Then inserts a step to run next. Run fails when the program ends before all steps
 * have started, or keeps waiting for input after them.
 */
#include "program_run.h"

#include "resource.h"

#include <afxwin.h>

#include <gtest/gtest.h>

namespace orva::test
{
namespace
{

// What an earlier run left: the main window's end posts WM_QUIT, which a
// program whose InitInstance returns FALSE never reads.
void DrainQueue()
{
    MSG msg;
    // Discards every message left in this thread's queue without dispatching it.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
    }
}

host::Point HostPoint(POINT p)
{
    return {p.x, p.y};
}

} // namespace

bool ProgramRun::Run(std::vector<Step> steps)
{
    m_steps = std::move(steps);
    m_next = 0;
    m_outlived = false;
    host.SetIdleHandler(
        [this]
        {
            if (m_next < m_steps.size())
            {
                // The step is copied out because a step may call Then. Then inserts into m_steps
                // and can reallocate it under a reference.
                const Step step = m_steps[m_next++];
                step(*this);
                return true;
            }
            // This is the second idle turn after the last step. The first turn has already failed
            // the test and posted WM_QUIT.
            if (m_outlived)
                return false; // not even WM_QUIT ended it: the host stops the test
            ADD_FAILURE() << "the program still waits for input after the last step";
            m_outlived = true;
            PostQuitMessage(0);
            return true;
        });
    // A WM_QUIT left from an earlier run would otherwise end this run at once.
    DrainQueue();
    // AfxWinMain takes a non-const LPSTR, so the empty command line is a writable array.
    char commandLine[] = "";
    AfxWinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
    // The handler captures `this`, so it is removed before Run returns.
    host.SetIdleHandler(nullptr);
    DrainQueue();
    // m_next counts steps that have started. For example, 3 of 5 steps run means the program ended
    // before step 4.
    const bool endedEarly = m_next < m_steps.size();
    if (endedEarly)
        ADD_FAILURE() << "the program ended before step " << m_next + 1 << " of " << m_steps.size();
    return !endedEarly && !m_outlived;
}

void ProgramRun::Then(Step step)
{
    // The step goes in at m_next, ahead of the remaining steps. Several Then calls within one step
    // therefore run in the reverse of their call order.
    m_steps.insert(m_steps.begin() + static_cast<std::ptrdiff_t>(m_next), std::move(step));
}

HWND ProgramRun::Calculator() const
{
    HWND found = nullptr;
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL
        {
            char text[64] = {};
            GetWindowTextA(hwnd, text, sizeof text);
            // This compares the exact title of top-level windows. The first match wins, and the
            // result is nullptr when none matches.
            if (std::string(text) != "ORVA NUMERIKA")
                return TRUE;
            *reinterpret_cast<HWND*>(lParam) = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND ProgramRun::ActiveBox() const
{
    return GetActiveWindow();
}

RECT ProgramRun::ScreenRect(HWND hwnd)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

std::string ProgramRun::FieldText(int id) const
{
    // Texts longer than 255 characters come back cut short.
    char text[256] = {};
    GetWindowTextA(Control(id), text, sizeof text);
    return text;
}

// `rect` is in screen coordinates and must lie inside `screen`. The rows are copied top to bottom.
Image ProgramRun::Crop(const Image& screen, const RECT& rect)
{
    Image area;
    area.width = rect.right - rect.left;
    area.height = rect.bottom - rect.top;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            area.pixels.push_back(screen.at(x, y));
    return area;
}

Image ProgramRun::ClientArea(HWND hwnd, const Image& screen)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    // Two points, the top-left and bottom-right corners, are mapped from client to screen
    // coordinates.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return Crop(screen, client);
}

void ProgramRun::NextClickTime()
{
    // Moving past the double-click time keeps two clicks in a row from merging into a double
    // click.
    host.AdvanceClock(GetDoubleClickTime() + 1);
}

void ProgramRun::Click(HWND hwnd)
{
    NextClickTime();
    const RECT r = ScreenRect(hwnd);
    // The click lands at the window's centre. For example, a rect of 10, 20, 50, 60 is clicked at
    // (30, 40).
    host.Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void ProgramRun::DoubleClickKey(int index)
{
    NextClickTime();
    const RECT r = ScreenRect(Key(index));
    host.DoubleClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void ProgramRun::PressKey(int index)
{
    NextClickTime();
    const RECT r = ScreenRect(Key(index));
    // The point is kept so that Release lets go exactly where the press happened.
    m_pressedAt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    host.Press(HostPoint(m_pressedAt));
}

void ProgramRun::Release()
{
    host.Release(HostPoint(m_pressedAt));
}

void ProgramRun::MoveOver(HWND hwnd, int dx)
{
    const RECT r = ScreenRect(hwnd);
    host.MoveMouse({(r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2});
}

// Where a part of the frame is, found as the window system itself tells the
// parts apart.
POINT ProgramRun::PointWhere(HWND window, LRESULT hitTest) const
{
    const RECT r = ScreenRect(window);
    // Scans the top 30 rows left to right for the first pixel whose hit test matches. The returned
    // point is moved 3 pixels right and down from that pixel. When nothing matches, the window's
    // top-left is returned after a test failure.
    for (LONG y = r.top; y < r.top + 30; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            if (SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == hitTest)
                return {x + 3, y + 3};
    ADD_FAILURE() << "no part " << hitTest << " on the frame";
    return {r.left, r.top};
}

void ProgramRun::ClickCaptionIcon(HWND window)
{
    NextClickTime();
    host.Click(HostPoint(PointWhere(window, HTSYSMENU)));
}

void ProgramRun::ClickCloseBox(HWND window)
{
    NextClickTime();
    host.Click(HostPoint(PointWhere(window, HTCLOSE)));
}

void ProgramRun::OpenSystemMenu()
{
    // Alt held with Space opens the system menu, and then Alt is let go.
    host.KeyDown(VK_MENU);
    host.Key(VK_SPACE);
    host.KeyUp(VK_MENU);
}

void ProgramRun::ChooseAbout()
{
    OpenSystemMenu();
    host.Key('A');
}

std::vector<ProgramRun::Step> SwitchColorMode()
{
    // These are three separate steps, so each runs on its own idle turn. The About box is open and
    // active before its IDC_COLOR and IDOK buttons are looked up.
    return {
        [](ProgramRun& p) { p.ChooseAbout(); },
        [](ProgramRun& p) { p.Click(GetDlgItem(p.ActiveBox(), IDC_COLOR)); },
        [](ProgramRun& p) { p.Click(GetDlgItem(p.ActiveBox(), IDOK)); },
    };
}

void Append(std::vector<ProgramRun::Step>& steps, const std::vector<ProgramRun::Step>& more)
{
    steps.insert(steps.end(), more.begin(), more.end());
}

} // namespace orva::test
