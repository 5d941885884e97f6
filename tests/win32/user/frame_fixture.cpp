/*
 * Builds the calculator-style framed window at the fixture's fixed position, and supplies the
 * executable's own icon resource that becomes the window's small icon.
 */
#include "frame_fixture.h"

namespace orva::test
{

HWND FrameTest::CreateFramed(DWORD style, DWORD exStyle, const char* title)
{
    HWND hwnd = CreateWindowExA(
        exStyle, RecorderClass(0, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1)), title, style, kLeft,
        kTop, kWidth, kHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // Only the small icon is set, so the frame's caption icon comes from this message.
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ProgramIcon()));
    return hwnd;
}

HICON FrameTest::ProgramIcon() const
{
    return LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(128));
}

} // namespace orva::test
