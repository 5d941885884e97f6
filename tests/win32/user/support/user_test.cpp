// The window system test fixture.
#include "user_test.h"

#include "user/core/window_system.h"

namespace orva::test
{

// Sets up and tears down each window system test. The constructor counts live windows and drains
// the thread's queue, so leftovers from an earlier test are neither handled nor blamed. The
// destructor fails the test if the count changed, then destroys the remaining top-level windows,
// drains the queue again, releases capture and unregisters the classes RecorderClass made. The
// Create helpers register a fresh recorder class when none is given, so each window's messages
// pass through RecordingWindowProc into the fixture's log.
UserTest::UserTest() : m_windowsBefore(orva::user::LiveWindowCount())
{
    // Whatever an earlier test left queued belongs to no one now.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
    }
}

UserTest::~UserTest()
{
    // Checked before any cleanup, so windows a test forgot count against it.
    EXPECT_EQ(orva::user::LiveWindowCount(), m_windowsBefore) << "the test left windows alive";
    std::vector<HWND> left;
    // EnumWindows lists only top-level windows; they are collected first and destroyed after the
    // enumeration ends.
    EnumWindows(
        [](HWND hwnd, LPARAM list)
        {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&left));
    for (HWND hwnd : left)
        DestroyWindow(hwnd);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
    }
    ReleaseCapture();
    // Classes go last, after their windows are destroyed, since a class still in use cannot be
    // unregistered.
    for (const std::string& name : m_classes)
        UnregisterClassA(name.c_str(), GetModuleHandleA(nullptr));
}

void UserTest::RunUntilIdle()
{
    const host::IdleResult r = host::RunUntilIdle();
    // A loop that stopped on WM_QUIT counts as finished too.
    EXPECT_TRUE(r.idle || r.quit) << "the message loop never went idle";
}

host::Screenshot UserTest::ScreenArea(int left, int top, int width, int height) const
{
    const host::Screenshot screen = Screen();
    host::Screenshot area{width, height, {}};
    area.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Copies row by row, so screen pixel (left + i, top + j) lands at index j * width + i.
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            area.pixels.push_back(screen.at(x, y));
    return area;
}

const char* UserTest::RecorderClass(UINT style, HBRUSH background)
{
    // Names are numbered by how many classes this fixture has registered so far: Recorder0,
    // Recorder1, and so on.
    const std::string name = "Recorder" + std::to_string(m_classes.size());
    RegisterRecorderClass(name.c_str(), style, background);
    m_classes.push_back(name);
    return m_classes.back().c_str();
}

HWND UserTest::CreateTopLevel(int x, int y, int width, int height, DWORD style,
                              const char* className)
{
    // Each call without a class registers a new one; COLOR_WINDOW + 1 is the Win32 way to name the
    // system window color as a class brush.
    if (className == nullptr)
        className = RecorderClass(0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return CreateWindowExA(0, className, "top", style, x, y, width, height, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

HWND UserTest::CreateChild(HWND parent, int id, int x, int y, int width, int height, DWORD style,
                           const char* className)
{
    if (className == nullptr)
        className = RecorderClass(0, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
    // A child's id travels in the HMENU argument, as CreateWindowExA expects for child windows.
    return CreateWindowExA(0, className, "child", style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

} // namespace orva::test
