// The fixture of framework tests: a headless host; the test application,
// whose InitInstance each test gives; input handed over step by step, each
// step when the application has handled the last and waits for more; and on
// the way out a check that no window, GDI object or queued message is left.
#pragma once

#include <afxwin.h>

#include "gdi_leak_check.h"
#include "headless_host.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace orva::test
{

struct HelpCall
{
    std::string file;
    UINT command = 0;
    DWORD_PTR data = 0;
};

class CTestApp : public CWinApp
{
public:
    std::function<BOOL()> onInitInstance;
    int runCalls = 0;
    int exitCalls = 0;
    std::vector<HelpCall> helpCalls;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    DECLARE_MESSAGE_MAP()
};

CTestApp& TestApp();

class AfxTest : public ::testing::Test
{
protected:
    AfxTest();
    ~AfxTest() override;

    // The application's entry, as WinMain calls it.
    int RunApp();
    // The next input, given once the application waits.
    void Then(std::function<void()> step);

    // Input a person gives, in screen coordinates.
    void ClickItem(const CWnd& dialog, int nID);
    void MoveOver(HWND hWnd);
    void OpenSystemMenuAndChoose(char mnemonic);
    static POINT CentreOf(HWND hWnd);
    // A point of the window's caption that hits the close box.
    static POINT CloseBoxOf(HWND hWnd);
    // The colour a person sees at a window's client point.
    std::uint32_t ColorAt(HWND hWnd, POINT client) const;

    host::HeadlessHost host;

private:
    GdiLeakCheck m_gdi;
    std::size_t m_windowsBefore = 0;
    std::deque<std::function<void()>> m_steps;
};

// The colour of a COLORREF as the screen shows it (0x00RRGGBB).
std::uint32_t ScreenColor(COLORREF color);

} // namespace orva::test
