// Runs the window system's message loop in a test until nothing is left to
// do: every queued input event and posted message handled, no window waiting
// to paint, and the changed pixels presented to the host.
#pragma once

#include <cstddef>

namespace orva::host
{

struct IdleResult
{
    bool idle = false; // false: stopped at WM_QUIT or after too many messages
    bool quit = false; // WM_QUIT came, with exitCode
    int exitCode = 0;
    std::size_t messages = 0;
};

// Gives up after `maxMessages` (a window that never validates its update
// region would otherwise keep the loop busy for ever).
IdleResult RunUntilIdle(std::size_t maxMessages = 100000);

} // namespace orva::host
