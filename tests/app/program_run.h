// Runs the whole calculator in the headless host, as a person would use it:
// the framework's entry starts the program, and a list of steps acts through
// input events whenever the program waits for input. Each step sees the
// screen as it stands after everything before it was handled and painted.
#pragma once

#include "headless_host.h"
#include "png_file.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace orva::test
{

class ProgramRun
{
public:
    using Step = std::function<void(ProgramRun&)>;

    ProgramRun();

    // Starts the program and gives it the steps one by one. Returns the exit
    // code; the run failed when steps were left over or the program would
    // have waited for input after the last one.
    int Run(std::vector<Step> steps);
    bool StepsLeftOver() const { return m_next < m_steps.size(); }
    bool RanOutOfSteps() const { return m_ranOut; }

    // What a person finds on the screen.
    HWND Calculator() const; // the window titled "ORVA NUMERIKA"
    static HWND TopLevelTitled(const std::string& title);
    HWND Key(int index) const;
    POINT CentreOf(HWND hwnd) const;
    std::string FieldText(int id) const;
    Image Screen() const { return host.ComposedScreen(); }
    Image ClientArea(HWND hwnd) const;

    // Input
    void Click(HWND hwnd) { host.Click(Point(CentreOf(hwnd))); }
    void ClickKey(int index) { Click(Key(index)); }
    void MoveOver(HWND hwnd) { host.MoveMouse(Point(CentreOf(hwnd))); }

    host::HeadlessHost host;

private:
    static host::Point Point(POINT p) { return {p.x, p.y}; }

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    bool m_ranOut = false;
};

} // namespace orva::test
