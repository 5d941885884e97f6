// The caption buttons' own little loop: capture, pushed while over, the
// command on a release over the button.
#include "user/nonclient/nonclient.h"

#include "user/core/window_system.h"

namespace orva::user::nonclient
{
namespace
{

// Only HTHELP is enabled by layout alone: its button exists when its rectangle is non-empty; any
// hit other than the four buttons is never tracked.
bool Enabled(const FrameLayout& f, int hit)
{
    switch (hit)
    {
    case HTCLOSE:
        return f.closeEnabled;
    case HTMAXBUTTON:
        return f.maximizeEnabled;
    case HTMINBUTTON:
        return f.minimizeEnabled;
    case HTHELP:
        return !IsRectEmpty(&f.help);
    default:
        return false;
    }
}

// The maximize and minimize buttons send SC_RESTORE when the window is already in that state; any
// other hit, in practice HTHELP since Enabled filtered the rest, gives SC_CONTEXTHELP.
WPARAM CommandOf(HWND hwnd, int hit)
{
    const auto style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    switch (hit)
    {
    case HTCLOSE:
        return SC_CLOSE;
    case HTMAXBUTTON:
        return (style & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE;
    case HTMINBUTTON:
        return (style & WS_MINIMIZE) != 0 ? SC_RESTORE : SC_MINIMIZE;
    default:
        return SC_CONTEXTHELP;
    }
}

// Repaints the caption only when the pushed button changes, so moves that stay inside or outside
// the button draw nothing.
void ShowPressed(HWND hwnd, int hit)
{
    FrameState& state = FrameStateOf(hwnd);
    if (state.pressed == hit)
        return;
    state.pressed = hit;
    PaintCaption(hwnd);
}

} // namespace

void TrackCaptionButton(HWND hwnd, int hit, POINT screen)
{
    // Only a real press is tracked: a WM_NCLBUTTONDOWN sent without the
    // button down would wait for a release that never comes.
    if (!IsLiveWindow(hwnd))
        return;
    const FrameLayout f = LayOutFrame(hwnd);
    if (!Enabled(f, hit) || GetKeyState(VK_LBUTTON) >= 0)
        return;
    const RECT button = ButtonOnScreen(f, hit);
    SetCapture(hwnd);
    ShowPressed(hwnd, hit);
    bool over = PtInRect(&button, screen) != FALSE;
    bool released = false;
    MSG m{};
    // The loop ends on a release, on lost capture or when NextModalMessage returns false; other
    // mouse and key messages are swallowed so they cannot reach the window mid-press.
    while (!released && GetCapture() == hwnd && NextModalMessage(m))
    {
        if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)
        {
            over = PtInRect(&button, m.pt) != FALSE;
            ShowPressed(hwnd, over ? hit : HTNOWHERE);
            released = m.message == WM_LBUTTONUP;
        }
        else if (!IsMouseMessage(m.message) && !IsKeyMessage(m.message))
            DispatchMessageA(&m);
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
    // A dispatched message may have destroyed the window, so nothing more is drawn or sent to it.
    if (!IsWindow(hwnd))
        return;
    // The button is drawn up before the command runs, so a close or minimize never leaves it
    // pushed.
    ShowPressed(hwnd, HTNOWHERE);
    // Only a release over the button fires; the release point goes out as two 16-bit words.
    if (released && over)
        SendMessageA(hwnd, WM_SYSCOMMAND, CommandOf(hwnd, hit),
                     MAKELPARAM(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y)));
}

} // namespace orva::user::nonclient
