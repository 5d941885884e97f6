// Host input turned into window messages: the raw events the host delivered,
// the mouse routed to the pointer's target (pointer_target.h) with its double
// clicks, the keyboard routed to the focus window, and what the desktop does
// to a window. The key state it keeps is in key_state.h.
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

// A window going away: no double click spans its death.
void ForgetInputWindow(HWND hwnd);

} // namespace orva::user
