/*
 * Implements the test application and a harness that feeds scripted input one step at a time. The
 * constructor resets the shared CTestApp's hook and counters, then installs a host idle handler.
 * Each time the application waits for input, that handler runs the next queued step; if none is
 * left, it fails the test and posts quit code 99. RunApp enters AfxWinMain, which calls the test's
 * InitInstance. The destructor checks that every step was used and that the live window count is
 * back to its start, then empties the queue and the framework's temporary maps.
 */
#include "afx_test.h"

#include "user/core/window_system.h"

namespace orva::test
{
namespace
{

// The one application object of the test program, built before the other
// static objects as a program's is.
CTestApp theApp AFX_INIT_APP;

void DrainQueue()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CTestApp::InitInstance()
{
    // With no hook set, InitInstance returns FALSE, so AfxWinMain skips the message loop and the
    // run ends at once.
    return onInitInstance ? onInitInstance() : FALSE;
}

int CTestApp::Run()
{
    ++runCalls;
    return CWinApp::Run();
}

int CTestApp::ExitInstance()
{
    ++exitCalls;
    return CWinApp::ExitInstance();
}

void CTestApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // An unset help path is recorded as an empty string, so a null pointer never reaches
    // std::string.
    helpCalls.push_back({m_pszHelpFilePath != nullptr ? m_pszHelpFilePath : "", nCmd, dwData});
    CWinApp::WinHelp(dwData, nCmd);
}

CTestApp& TestApp()
{
    return theApp;
}

std::uint32_t ScreenColor(COLORREF color)
{
    // Moves red to the high byte. For example, red 0x12, green 0x34 and blue 0x56 give 0x00123456,
    // the order the composed screen reports.
    return (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

AfxTest::AfxTest() : m_windowsBefore(orva::user::LiveWindowCount())
{
    DrainQueue();
    CTestApp& app = TestApp();
    app.onInitInstance = nullptr;
    app.runCalls = 0;
    app.exitCalls = 0;
    app.helpCalls.clear();
    app.m_pMainWnd = nullptr;
    app.m_pszAppName = nullptr; // named again by each run
    host.SetIdleHandler(
        [this]
        {
            if (m_steps.empty())
            {
                ADD_FAILURE() << "the application waited for input the test does not give";
                ::PostQuitMessage(99);
                return true;
            }
            // The step is taken off before it runs. A step may start a nested loop, such as a
            // popup menu, whose idle calls this handler again, and that call must get the
            // following step.
            const std::function<void()> step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
            return true;
        });
}

AfxTest::~AfxTest()
{
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " steps of input were never given";
    EXPECT_EQ(orva::user::LiveWindowCount(), m_windowsBefore) << "windows were left alive";
    // Ending the main window posts WM_QUIT, which a program that returns
    // FALSE from InitInstance never reads.
    DrainQueue();
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    TestApp().onInitInstance = nullptr;
}

int AfxTest::RunApp()
{
    DrainQueue(); // what an earlier run left
    char commandLine[] = "";
    return AfxWinMain(::GetModuleHandle(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
}

void AfxTest::Then(std::function<void()> step)
{
    m_steps.push_back(std::move(step));
}

POINT AfxTest::CentreOf(HWND hWnd)
{
    RECT r;
    ::GetWindowRect(hWnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT AfxTest::CloseBoxOf(HWND hWnd)
{
    RECT r;
    ::GetWindowRect(hWnd, &r);
    // Scans the top 30 rows and the rightmost 39 columns, right to left, using the window's own
    // hit test. The first HTCLOSE point is shifted 2 pixels left and 2 down before it is returned.
    for (LONG y = r.top; y < r.top + 30; ++y)
        for (LONG x = r.right - 1; x > r.right - 40; --x)
            if (::SendMessage(hWnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE)
                return {x - 2, y + 2};
    ADD_FAILURE() << "the window has no close box";
    // The caller still gets a point after the failure, so its step can go on.
    return {r.right, r.top};
}

void AfxTest::ClickItem(const CWnd& dialog, int nID)
{
    HWND item = ::GetDlgItem(dialog.m_hWnd, nID);
    // ASSERT_NE returns only from this function, so the calling step continues after a missing
    // control.
    ASSERT_NE(item, nullptr) << "no control " << nID;
    const POINT at = CentreOf(item);
    host.Click({at.x, at.y});
}

void AfxTest::MoveOver(HWND hWnd)
{
    const POINT at = CentreOf(hWnd);
    host.MoveMouse({at.x, at.y});
}

void AfxTest::OpenSystemMenuAndChoose(char mnemonic)
{
    host.KeyDown(VK_MENU);
    host.Key(VK_SPACE);
    host.KeyUp(VK_MENU);
    host.Key(static_cast<std::uint16_t>(mnemonic));
}

std::uint32_t AfxTest::ColorAt(HWND hWnd, POINT client) const
{
    ::ClientToScreen(hWnd, &client);
    return host.ComposedScreen().at(client.x, client.y);
}

} // namespace orva::test
