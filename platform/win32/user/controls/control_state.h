// A predefined control's private state, kept in the extra window bytes its
// class reserves. The state is trivially copyable, so it is copied in and out
// whole; a window without room for it reads as a fresh state.
#pragma once

#include "user/core/window_table.h"

#include <cstring>
#include <type_traits>

namespace orva::user::controls
{

template <class State> State ReadControlState(HWND hwnd)
{
    static_assert(std::is_trivially_copyable_v<State>);
    State state;
    const Window* w = LookUpWindow(hwnd);
    if (w != nullptr && w->extra.size() >= sizeof(State))
        std::memcpy(&state, w->extra.data(), sizeof(State));
    return state;
}

template <class State> void WriteControlState(HWND hwnd, const State& state)
{
    static_assert(std::is_trivially_copyable_v<State>);
    Window* w = LookUpWindow(hwnd);
    if (w != nullptr && w->extra.size() >= sizeof(State))
        std::memcpy(w->extra.data(), &state, sizeof(State));
}

} // namespace orva::user::controls
