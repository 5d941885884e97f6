// Per-window frame state, dropped with the window (or found stale later).
#include "user/nonclient/nonclient.h"

#include "user/core/window_system.h"

#include <map>

namespace orva::user::nonclient
{
namespace
{

std::map<HWND, FrameState>& States()
{
    // A function-local static, built on first use and keyed by window handle.
    static std::map<HWND, FrameState> states;
    return states;
}

void DropStale()
{
    auto& states = States();
    for (auto it = states.begin(); it != states.end();)
        it = !IsLiveWindow(it->first) ? states.erase(it) : std::next(it);
}

} // namespace

// A miss first drops entries whose windows are no longer live, then inserts a default state;
// std::map nodes do not move, so returned references survive later insertions.
FrameState& FrameStateOf(HWND hwnd)
{
    auto& states = States();
    auto it = states.find(hwnd);
    if (it != states.end())
        return it->second;
    DropStale();
    return states[hwnd];
}

void ForgetFrameState(HWND hwnd)
{
    States().erase(hwnd);
}

// Reads without inserting; with no WM_NCACTIVATE recorded, the active window decides.
bool IsCaptionActive(HWND hwnd)
{
    auto& states = States();
    auto it = states.find(hwnd);
    if (it != states.end() && it->second.activeKnown)
        return it->second.active;
    return GetActiveWindow() == hwnd;
}

} // namespace orva::user::nonclient
