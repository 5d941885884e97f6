// The self-pipe: the handler only writes a byte, which is all a signal
// handler may safely do; the host reads it in its own time.
#include "end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <initializer_list>

namespace orva::host
{
namespace
{

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_signal = 0;
volatile sig_atomic_t g_closeWindows = 0;

void OnEndSignal(int number)
{
    if (g_signal != 0 || g_closeWindows == 0)
    {
        // Asked twice, or with no window to close yet: the default action, now.
        signal(number, SIG_DFL);
        raise(number);
        return;
    }
    g_signal = number;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void WatchEndSignals()
{
    if (g_pipe[0] >= 0 || pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action
    {
    };
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP})
    {
        struct sigaction was
        {
        };
        if (sigaction(number, nullptr, &was) == 0 && was.sa_handler != SIG_IGN)
            sigaction(number, &action, nullptr);
    }
}

void CloseWindowsOnEndSignals()
{
    g_closeWindows = 1;
}

int EndSignalPipe()
{
    return g_pipe[0];
}

bool TakeEndRequest()
{
    char bytes[16];
    while (g_pipe[0] >= 0 && read(g_pipe[0], bytes, sizeof bytes) > 0)
    {
    }
    return g_signal != 0;
}

void EndAtOnce()
{
    const int number = g_signal != 0 ? static_cast<int>(g_signal) : SIGTERM;
    signal(number, SIG_DFL);
    raise(number);
    std::_Exit(128 + number);
}

} // namespace orva::host
