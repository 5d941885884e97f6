#include "frame_fixture.h"

namespace orva::test
{

HWND FrameTest::CreateFramed(DWORD style, DWORD exStyle, const char* title)
{
    HWND hwnd = CreateWindowExA(
        exStyle, RecorderClass(0, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1)), title, style, kLeft,
        kTop, kWidth, kHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ProgramIcon()));
    return hwnd;
}

HICON FrameTest::ProgramIcon() const
{
    return LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(128));
}

Image FrameTest::ScreenArea(int left, int top, int width, int height) const
{
    const host::Screenshot shot = Screen();
    Image image{width, height, {}};
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            image.pixels.push_back(shot.at(x, y));
    return image;
}

} // namespace orva::test
