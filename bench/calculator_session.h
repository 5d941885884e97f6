// Runs the whole calculator in the headless host for the benchmarks: the
// framework's entry starts the program on a hive of its own, and an action
// runs each time the program waits for input.
#pragma once

#include "headless_host.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace orva::bench
{

// A fresh hive in a temporary folder for the program's one setting, so a
// benchmark never reads or writes the user's own.
class ScopedHive
{
public:
    ScopedHive();
    ~ScopedHive();
    ScopedHive(const ScopedHive&) = delete;
    ScopedHive& operator=(const ScopedHive&) = delete;

private:
    std::filesystem::path m_folder;
};

class CalculatorSession
{
public:
    // Runs whenever the program waits for input; false closes the calculator.
    using IdleAction = std::function<bool()>;

    // Starts the program through the framework's entry and returns when it
    // has ended. False when the calculator was never there to act on.
    bool Run(const IdleAction& action);

    // The calculator's controls as a person finds them; valid during a run.
    HWND Calculator() const { return m_calculator; }
    HWND Control(int id) const { return GetDlgItem(m_calculator, id); }

    // The active window: the About box while it is open (it has no title).
    static HWND ActiveBox() { return GetActiveWindow(); }

    static POINT CentreOf(HWND window);
    // A click at a screen point, a second after the last one so that two
    // clicks never make a double click.
    void ClickAt(POINT screen);
    void Click(HWND window) { ClickAt(CentreOf(window)); }
    // The keyboard, on the active window.
    void Type(std::uint16_t virtualKey) { m_host.Key(virtualKey); }
    // Alt+Space opens the system menu, and A chooses its About item.
    void ChooseAbout();

    host::HeadlessHost& Host() { return m_host; }

private:
    ScopedHive m_hive;
    host::HeadlessHost m_host;
    HWND m_calculator = nullptr;
};

} // namespace orva::bench
