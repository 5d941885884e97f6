// The fixture of window system tests: a headless host of its own, a message
// log, and on the way out a check that the test destroyed its windows and
// left no GDI object behind.
#pragma once

#include "message_log.h"

#include "gdi_leak_check.h"
#include "headless_host.h"
#include "run_until_idle.h"

#include <gtest/gtest.h>

namespace orva::test
{

class UserTest : public ::testing::Test
{
protected:
    UserTest();
    ~UserTest() override;

    // Handles everything queued; fails the test if the loop never went idle.
    void RunUntilIdle();
    // The composed screen, as a person would see it.
    host::Screenshot Screen() const { return host.ComposedScreen(); }
    // A part of it, in screen coordinates.
    host::Screenshot ScreenArea(int left, int top, int width, int height) const;
    // A test window procedure's class, unregistered at the end.
    const char* RecorderClass(UINT style = 0, HBRUSH background = nullptr);
    HWND CreateTopLevel(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_VISIBLE,
                        const char* className = nullptr);
    HWND CreateChild(HWND parent, int id, int x, int y, int width, int height,
                     DWORD style = WS_CHILD | WS_VISIBLE, const char* className = nullptr);

    host::HeadlessHost host;
    MessageLog log;

private:
    GdiLeakCheck m_gdi;
    std::size_t m_windowsBefore;
    std::vector<std::string> m_classes;
};

} // namespace orva::test
