// The host without a screen: its clock is the steady clock, and waiting for
// an event only sleeps.
#include "no_screen_host.h"

#include <chrono>
#include <thread>

namespace orva::host
{

std::uint32_t NoScreenHost::Milliseconds() const
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::optional<Event> NoScreenHost::WaitEvent(std::uint32_t timeoutMs)
{
    // Nothing will come; waiting for good is what a real screen without a
    // user would do too, so sleep in long steps.
    const std::uint32_t step = timeoutMs == kWaitForever ? 1000u : timeoutMs;
    std::this_thread::sleep_for(std::chrono::milliseconds(step));
    return std::nullopt;
}

} // namespace orva::host
