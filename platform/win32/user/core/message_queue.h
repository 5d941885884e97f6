// The thread's message queue as the rest of the window system sees it: posted
// messages, the clock and pointer position stamped on them, and dropping the
// messages of a window that goes away. The retrieval calls live beside it.
#pragma once

#include "user/winuser.h"

namespace orva::user
{

// Appends a posted message; stamps the time and pointer position.
void PostToQueue(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Drops every queued message for `hwnd`.
void PurgeMessagesFor(HWND hwnd);

DWORD Now();

} // namespace orva::user
