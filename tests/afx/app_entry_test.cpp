// The entry: InitInstance returning FALSE ends the program without a message
// loop, TRUE runs it until WM_QUIT, whose code the program exits with; either
// way ExitInstance runs once. The application's names come from the module.
#include "afx_test.h"
#include "app_names.h"

#include "kernel/module_registry.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

namespace orva::test
{
namespace
{

using AppEntry = AfxTest;

// InitInstance returns FALSE here, so Run is never called, yet ExitInstance still runs once and
// the exit code is 0.
TEST_F(AppEntry, InitInstanceReturningFalseEndsWithoutAMessageLoop)
{
    TestApp().onInitInstance = []
    {
        ::PostMessage(nullptr, WM_APP, 0, 0); // only a message loop would take it
        return FALSE;
    };

    EXPECT_EQ(RunApp(), 0);

    EXPECT_EQ(TestApp().runCalls, 0);
    EXPECT_EQ(TestApp().exitCalls, 1);
    MSG msg;
    // The WM_APP still being queued is the proof that no loop ran.
    ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
}

TEST_F(AppEntry, InitInstanceReturningTrueRunsTheLoopUntilQuitAndExitsWithItsCode)
{
    TestApp().onInitInstance = []
    {
        ::PostMessage(nullptr, WM_APP, 0, 0);
        ::PostQuitMessage(5);
        return TRUE;
    };

    // WM_APP is posted before the quit, so the loop reads it first, and the quit code 5 becomes
    // AfxWinMain's return value.
    EXPECT_EQ(RunApp(), 5);

    EXPECT_EQ(TestApp().runCalls, 1);
    EXPECT_EQ(TestApp().exitCalls, 1);
    MSG msg;
    EXPECT_FALSE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "the loop read everything";
}

TEST_F(AppEntry, AnUnnamedApplicationIsNamedAfterItsExecutable)
{
    std::string name, exe, help;
    TestApp().onInitInstance = [&]
    {
        name = TestApp().m_pszAppName;
        exe = TestApp().m_pszExeName;
        help = TestApp().m_pszHelpFilePath;
        return FALSE;
    };

    // The fixture cleared m_pszAppName, so the application name, executable name and help path all
    // come from the module path.
    RunApp();

    EXPECT_EQ(name, AFX_TEST_EXE_NAME);
    EXPECT_EQ(exe, AFX_TEST_EXE_NAME);
    EXPECT_THAT(help, ::testing::EndsWith("/" AFX_TEST_EXE_NAME ".HLP"));
}

TEST_F(AppEntry, TheTitleStringNamesTheApplication)
{
    // The resource module comes from a file whose string table gives the title; an empty read
    // stops the test before loading.
    std::ifstream file(AFX_TITLE_RES_FILE, std::ios::binary);
    const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(bytes.empty());
    HMODULE titled = orva::kernel::LoadResourceModule(bytes);
    std::string name;
    TestApp().onInitInstance = [&]
    {
        name = TestApp().m_pszAppName;
        return FALSE;
    };
    char commandLine[] = "";

    // The loaded module is passed as the instance, so the name comes from its title string rather
    // than from the executable.
    AfxWinMain(titled, nullptr, commandLine, SW_SHOWNORMAL);

    EXPECT_EQ(name, "Titled Application");
    // The module is freed only after the run, because the application read its strings from it.
    orva::kernel::FreeResourceModule(titled);
}

TEST_F(AppEntry, AGivenNameIsKept)
{
    TestApp().m_pszAppName = "Given";
    std::string name;
    TestApp().onInitInstance = [&]
    {
        name = TestApp().m_pszAppName;
        return FALSE;
    };

    RunApp();

    EXPECT_EQ(name, "Given");
    // A second CWinApp still takes its own name but does not replace the application registered
    // first.
    CWinApp second("Second");
    EXPECT_STREQ(second.m_pszAppName, "Second");
    EXPECT_EQ(AfxGetApp(), &TestApp()) << "the first application object stays the one";
}

TEST(AppNames, FromAModulePathWithEitherSeparator)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* help;
    };
    // The name is the last path part after either kind of separator, minus its final extension;
    // the help path swaps that extension for .HLP or appends .HLP. For example,
    // C:\v1.2/mixed\copy.of.app.exe gives copy.of.app, because the dot in v1.2 comes before a
    // separator. An empty path gives empty results.
    const Case cases[] = {
        {"C:\\Program Files\\ORVANUME.EXE", "ORVANUME", "C:\\Program Files\\ORVANUME.HLP"},
        {"/usr/local/bin/orvanume", "orvanume", "/usr/local/bin/orvanume.HLP"},
        {"/opt/v1.2/orvanume", "orvanume", "/opt/v1.2/orvanume.HLP"},
        {"C:\\v1.2/mixed\\copy.of.app.exe", "copy.of.app", "C:\\v1.2/mixed\\copy.of.app.HLP"},
        {"plain", "plain", "plain.HLP"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(afx_detail::ModuleBaseName(c.path), c.name) << c.path;
        EXPECT_STREQ(afx_detail::HelpFilePath(c.path), c.help) << c.path;
    }
}

} // namespace
} // namespace orva::test
