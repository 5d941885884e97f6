// Host input turned into window messages: the raw events the host delivered,
// the mouse routed to the window under the pointer (or the capture window)
// after WM_NCHITTEST, double clicks, the keyboard routed to the focus window,
// and the key state that GetKeyState reports.
#pragma once

#include "user/winuser.h"

#include <cstdint>
#include <deque>

namespace orva::user
{

// Takes the events the host has ready, without waiting.
void PollHost();
// Waits up to `timeoutMs` for the host's next event.
void WaitForHost(std::uint32_t timeoutMs);
bool HasRawInput();
// Turns the oldest raw event into the input messages it makes (none, for an
// event that reaches no window), appended to `out`. False when there was none.
bool ConvertNextInput(std::deque<MSG>& out);

POINT CursorPosition();
// The window that mouse input at `screen` would go to without capture, or
// null (none there, or a disabled top-level window).
HWND WindowAtPoint(POINT screen);
// The character a key down makes with the current key state, 0 for none.
int CharacterForKey(UINT virtualKey);

// A window going away loses capture, and no double click spans its death.
void ForgetInputWindow(HWND hwnd);

} // namespace orva::user
