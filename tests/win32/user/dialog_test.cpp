// The dialog test fixture.
#include "dialog_test.h"

namespace orva::test
{
namespace
{

// Messages whose result is the dialog procedure's return value itself rather than DWLP_MSGRESULT:
// WM_INITDIALOG, WM_QUERYDRAGICON and the whole WM_CTLCOLOR range.
bool AnswersDirectly(UINT message)
{
    return message == WM_INITDIALOG || message == WM_QUERYDRAGICON ||
           (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

} // namespace

INT_PTR CALLBACK DialogTest::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageLog* log = MessageLog::Current();
    // With no log current, FALSE hands every message to the dialog manager's default handling.
    if (log == nullptr)
        return FALSE;
    log->Record(dialog, message, wParam, lParam);
    const std::optional<LRESULT> answer = log->Dispatch(dialog, message, wParam, lParam);
    // When no handler answers, FALSE leaves the message to the default handling.
    if (!answer)
        return FALSE;
    if (AnswersDirectly(message))
        return *answer;
    // For every other message the result travels in DWLP_MSGRESULT, and TRUE says the message was
    // handled.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, *answer);
    return TRUE;
}

HWND DialogTest::Create(const DialogTemplate& t, HWND owner, LPARAM param)
{
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Pointer(), owner, &Proc, param);
}

void DialogTest::Pump(HWND dialog)
{
    MSG msg;
    // Caps the pump at 100000 messages, so a queue that never empties fails the test instead of
    // hanging it.
    for (int guard = 0; guard < 100000; ++guard)
    {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            return;
        // PM_REMOVE has already taken WM_QUIT off the queue, so the pump stops here and the
        // message goes no further.
        if (msg.message == WM_QUIT)
            return;
        // After the dialog has been destroyed, or when IsDialogMessage declines a message, the
        // message is translated and dispatched normally.
        if (!IsWindow(dialog) || !IsDialogMessageA(dialog, &msg))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    ADD_FAILURE() << "the dialog's loop never went idle";
}

POINT DialogTest::CentreOf(HWND hwnd) const
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void DialogTest::Click(HWND dialog, HWND control)
{
    const POINT p = CentreOf(control);
    host.Click({p.x, p.y});
    // Pumps right after the input, so its effects are handled before the test looks.
    Pump(dialog);
}

void DialogTest::Key(HWND dialog, UINT virtualKey)
{
    host.Key(static_cast<std::uint16_t>(virtualKey));
    Pump(dialog);
}

void DialogTest::ShiftKey(HWND dialog, UINT virtualKey)
{
    // Holds Shift around a single key press.
    host.KeyDown(VK_SHIFT);
    host.Key(static_cast<std::uint16_t>(virtualKey));
    host.KeyUp(VK_SHIFT);
    Pump(dialog);
}

Image DialogTest::Capture(HWND hwnd) const
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return ScreenArea(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace orva::test
