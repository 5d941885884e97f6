// Shared by the frame and menu tests: a window with the calculator's frame
// (caption, system menu, minimize box, modal frame), the program's own icon
// as its small icon, and the screen positions of the frame's parts.
#pragma once

#include "png_file.h"
#include "user_test.h"

namespace orva::test
{

class FrameTest : public UserTest
{
public:
    static constexpr DWORD kDialogStyle =
        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    static constexpr int kLeft = 100, kTop = 80, kWidth = 240, kHeight = 120;

    // The frame (3 pixels) and the caption (18 and a line) of such a window.
    static constexpr int kFrame = 3, kCaption = 19;

protected:
    HWND CreateFramed(DWORD style = kDialogStyle, DWORD exStyle = WS_EX_DLGMODALFRAME,
                      const char* title = "ORVA NUMERIKA");
    HICON ProgramIcon() const;

    static host::Point ToHost(POINT p) { return {p.x, p.y}; }

    // Screen points inside the parts of a kLeft/kTop/kWidth window.
    static POINT Caption() { return {kLeft + 120, kTop + kFrame + 9}; }
    static POINT Icon() { return {kLeft + kFrame + 8, kTop + kFrame + 8}; }
    static POINT CloseBox() { return {kLeft + kWidth - kFrame - 2 - 8, kTop + kFrame + 9}; }
    static POINT MaximizeBox() { return {CloseBox().x - 18, CloseBox().y}; }
    static POINT MinimizeBox() { return {CloseBox().x - 34, CloseBox().y}; }
    static POINT ClientPoint() { return {kLeft + 50, kTop + 60}; }
};

} // namespace orva::test
