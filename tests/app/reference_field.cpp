/*
 * Builds a reference field as a popup holder window carrying a "Static" child that copies the
 * given field's styles, extended styles, size and font, with its own text. The holder class is
 * registered once per process. Pixels crops the composed screen to the holder's screen rectangle,
 * so it reads what the host has painted there. The destructor removes the holder together with its
 * child.
 */
#include "reference_field.h"

namespace orva::test
{
namespace
{

// A bare window for the control to stand on: its default answers to the
// control's colour messages are the ones the calculator gives its fields.
const char* HolderClass()
{
    // The static initialiser runs the registration once; later calls return the stored class name.
    static const char* name = []
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ReferenceFieldHolder";
        RegisterClassA(&wc);
        return wc.lpszClassName;
    }();
    return name;
}

} // namespace

ReferenceField::ReferenceField(HWND like, const std::string& text, int top)
{
    const RECT r = ProgramRun::ScreenRect(like);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // The holder has no owner and stands at x 0 and the given top, so several references can stack
    // down the left edge.
    m_window = CreateWindowExA(0, HolderClass(), "", WS_POPUP, 0, top, width, height, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    const auto style = static_cast<DWORD>(GetWindowLongA(like, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongA(like, GWL_EXSTYLE));
    HWND field = CreateWindowExA(exStyle, "Static", text.c_str(), style, 0, 0, width, height,
                                 m_window, nullptr, GetModuleHandleA(nullptr), nullptr);
    // FALSE asks for no repaint now; the text appears in the loop's next paint.
    SendMessageA(field, WM_SETFONT, static_cast<WPARAM>(SendMessageA(like, WM_GETFONT, 0, 0)),
                 FALSE);
    ShowWindow(m_window, SW_SHOWNA);
}

ReferenceField::~ReferenceField()
{
    DestroyWindow(m_window);
}

Image ReferenceField::Pixels(const ProgramRun& run) const
{
    return run.ScreenArea(ProgramRun::ScreenRect(m_window));
}

} // namespace orva::test
