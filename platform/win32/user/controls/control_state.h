// A predefined control's private state, kept in the extra window bytes its
// class reserves and reached, as any window's extra bytes are, through
// GetWindowLongPtr and SetWindowLongPtr. The state is trivially copyable, so
// it is copied in and out whole; a window without room for it reads as a
// fresh state.
#pragma once

#include "user/core/window_system.h"

#include <array>
#include <cstring>
#include <type_traits>

namespace orva::user::controls
{

// The extra window bytes a class reserves for State: whole LONG_PTR slots.
template <class State> constexpr int ControlStateBytes()
{
    constexpr std::size_t slot = sizeof(LONG_PTR);
    return static_cast<int>((sizeof(State) + slot - 1) / slot * slot);
}

template <class State>
using StateSlots =
    std::array<LONG_PTR, static_cast<std::size_t>(ControlStateBytes<State>()) / sizeof(LONG_PTR)>;

template <class State> bool HasRoomFor(HWND hwnd)
{
    return IsLiveWindow(hwnd) && GetClassLongPtrA(hwnd, GCL_CBWNDEXTRA) >=
                                     static_cast<ULONG_PTR>(ControlStateBytes<State>());
}

template <class State> State ReadControlState(HWND hwnd)
{
    static_assert(std::is_trivially_copyable_v<State>);
    State state;
    if (!HasRoomFor<State>(hwnd))
        return state;
    StateSlots<State> slots;
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = GetWindowLongPtrA(hwnd, static_cast<int>(i * sizeof(LONG_PTR)));
    std::memcpy(static_cast<void*>(&state), slots.data(), sizeof(State));
    return state;
}

template <class State> void WriteControlState(HWND hwnd, const State& state)
{
    static_assert(std::is_trivially_copyable_v<State>);
    if (!HasRoomFor<State>(hwnd))
        return;
    StateSlots<State> slots{};
    std::memcpy(slots.data(), &state, sizeof(State));
    for (std::size_t i = 0; i < slots.size(); ++i)
        SetWindowLongPtrA(hwnd, static_cast<int>(i * sizeof(LONG_PTR)), slots[i]);
}

} // namespace orva::user::controls
