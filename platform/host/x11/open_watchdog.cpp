// The alarm's handler may only do what is safe in a signal handler: it
// writes a line made beforehand and ends the process.
#include "open_watchdog.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace orva::host
{
namespace
{

char g_line[512];
std::size_t g_length = 0;
struct sigaction g_previous
{
};
sigset_t g_previousMask;

void OnAlarm(int)
{
    [[maybe_unused]] const auto written = write(STDERR_FILENO, g_line, g_length);
    _exit(1);
}

} // namespace

OpenWatchdog::OpenWatchdog(const std::string& line)
{
    g_length = std::min(line.size(), sizeof g_line - 1);
    std::memcpy(g_line, line.data(), g_length);
    g_line[g_length++] = '\n';
    struct sigaction action
    {
    };
    action.sa_handler = OnAlarm;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &g_previous);
    // A SIGALRM blocked by whoever started the program would never ring.
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarm, &g_previousMask);
    ::alarm(kOpenLimitSeconds);
}

OpenWatchdog::~OpenWatchdog()
{
    ::alarm(0);
    sigprocmask(SIG_SETMASK, &g_previousMask, nullptr);
    sigaction(SIGALRM, &g_previous, nullptr);
}

} // namespace orva::host
