// Runs the whole calculator in the headless host, as a person would use it:
// the framework's entry starts the program on a hive of its own, and a list
// of steps acts through input events whenever the program waits for input.
// Each step sees the screen as it stands after everything before it was
// handled and painted.
#pragma once

#include "../win32/registry/temp_hive.h"

#include "headless_host.h"
#include "png_file.h"
#include "resource.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orva::test
{

class ProgramRun
{
public:
    using Step = std::function<void(ProgramRun&)>;

    // A run on a hive of its own, removed again at the end.
    ProgramRun() { hive.emplace(); }
    // A run on the hive the environment names: a test's child process.
    struct InheritedHive
    {
    };
    explicit ProgramRun(InheritedHive) {}

    // Starts the program and gives it the steps, one each time it waits for
    // input. The last step ends the program as a person would (Exit, Escape,
    // the close box). A program that ends before the last step, or still
    // waits for input after it, fails the test; then Run returns false.
    bool Run(std::vector<Step> steps);
    // Gives `step` next, before the rest of the list.
    void Then(Step step);

    // What a person finds on the screen.
    HWND Calculator() const; // the window titled "ORVA NUMERIKA"
    HWND ActiveBox() const;  // the About box has no title: it is the active window
    HWND Control(int id) const { return GetDlgItem(Calculator(), id); }
    HWND Key(int index) const { return Control(IDC_KEY_FIRST + index); }
    static RECT ScreenRect(HWND hwnd);
    std::string FieldText(int id) const; // a static of the calculator
    Image Screen() const { return host.ComposedScreen(); }
    Image ScreenArea(const RECT& rect) const { return Crop(Screen(), rect); }
    static Image Crop(const Image& screen, const RECT& rect);
    // The window's client area as the screen shows it.
    Image ClientArea(HWND hwnd) const { return ClientArea(hwnd, Screen()); }
    static Image ClientArea(HWND hwnd, const Image& screen);

    // The mouse. Clicks come a while after the one before, so two of them
    // are never taken for a double click.
    void Click(HWND hwnd);
    void ClickKey(int index) { Click(Key(index)); }
    void DoubleClickKey(int index);
    void PressKey(int index); // holds the button down on the key
    void Release();           // ... and lets it go where it was pressed
    void MoveOver(HWND hwnd, int dx = 0);
    void MoveOverKey(int index, int dx = 0) { MoveOver(Key(index), dx); }
    void ClickCaptionIcon(HWND window);
    void ClickCloseBox(HWND window);
    void ClickExit() { Click(Control(IDOK)); }

    // The keyboard.
    void Type(std::uint16_t virtualKey) { host.Key(virtualKey); }
    void OpenSystemMenu(); // Alt+Space, on the active window
    void ChooseAbout();    // ... and its About item by its mnemonic

    std::optional<TempHive> hive;
    host::HeadlessHost host;

private:
    void NextClickTime();
    POINT PointWhere(HWND window, LRESULT hitTest) const;

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    bool m_outlived = false;
    POINT m_pressedAt{};
};

// A person switching the colour mode: the system menu's About item, a click
// on the About box's check box, OK.
std::vector<ProgramRun::Step> SwitchColorMode();

void Append(std::vector<ProgramRun::Step>& steps, const std::vector<ProgramRun::Step>& more);

} // namespace orva::test
