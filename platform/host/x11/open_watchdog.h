// A bound on opening the display. A server that takes the connection and
// then says nothing, or answers what no X server would, holds XOpenDisplay
// and the first round trips for good; so an alarm watches them, and when it
// rings the process ends with one line and status 1. The program has not
// started then, so nothing is lost and nothing has been written.
#pragma once

#include <string>

namespace orva::host
{

inline constexpr unsigned kOpenLimitSeconds = 10;

class OpenWatchdog
{
public:
    // `line` is said on standard error if the alarm rings (its new line added).
    explicit OpenWatchdog(const std::string& line);
    ~OpenWatchdog(); // the alarm stopped, SIGALRM as it was
    OpenWatchdog(const OpenWatchdog&) = delete;
    OpenWatchdog& operator=(const OpenWatchdog&) = delete;
};

} // namespace orva::host
