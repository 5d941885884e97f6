// The names of KeyboardEvent.code (the UI Events key codes) by the Linux input
// code of the same key.
#include "key_code_names.h"

#include <array>
#include <utility>

namespace orva::host
{
namespace
{

using Entry = std::pair<std::string_view, int>;

// The Linux codes run upward but with gaps (for example 83 is followed by 86, and 111 by 119), so
// no index arithmetic can stand in for this table. Each name appears once, so the first match is
// the only match.
constexpr std::array kCodeNames{
    Entry{"Escape", 1},
    Entry{"Digit1", 2},
    Entry{"Digit2", 3},
    Entry{"Digit3", 4},
    Entry{"Digit4", 5},
    Entry{"Digit5", 6},
    Entry{"Digit6", 7},
    Entry{"Digit7", 8},
    Entry{"Digit8", 9},
    Entry{"Digit9", 10},
    Entry{"Digit0", 11},
    Entry{"Minus", 12},
    Entry{"Equal", 13},
    Entry{"Backspace", 14},
    Entry{"Tab", 15},
    Entry{"KeyQ", 16},
    Entry{"KeyW", 17},
    Entry{"KeyE", 18},
    Entry{"KeyR", 19},
    Entry{"KeyT", 20},
    Entry{"KeyY", 21},
    Entry{"KeyU", 22},
    Entry{"KeyI", 23},
    Entry{"KeyO", 24},
    Entry{"KeyP", 25},
    Entry{"BracketLeft", 26},
    Entry{"BracketRight", 27},
    Entry{"Enter", 28},
    Entry{"ControlLeft", 29},
    Entry{"KeyA", 30},
    Entry{"KeyS", 31},
    Entry{"KeyD", 32},
    Entry{"KeyF", 33},
    Entry{"KeyG", 34},
    Entry{"KeyH", 35},
    Entry{"KeyJ", 36},
    Entry{"KeyK", 37},
    Entry{"KeyL", 38},
    Entry{"Semicolon", 39},
    Entry{"Quote", 40},
    Entry{"Backquote", 41},
    Entry{"ShiftLeft", 42},
    Entry{"Backslash", 43},
    Entry{"KeyZ", 44},
    Entry{"KeyX", 45},
    Entry{"KeyC", 46},
    Entry{"KeyV", 47},
    Entry{"KeyB", 48},
    Entry{"KeyN", 49},
    Entry{"KeyM", 50},
    Entry{"Comma", 51},
    Entry{"Period", 52},
    Entry{"Slash", 53},
    Entry{"ShiftRight", 54},
    Entry{"NumpadMultiply", 55},
    Entry{"AltLeft", 56},
    Entry{"Space", 57},
    Entry{"CapsLock", 58},
    Entry{"F1", 59},
    Entry{"F2", 60},
    Entry{"F3", 61},
    Entry{"F4", 62},
    Entry{"F5", 63},
    Entry{"F6", 64},
    Entry{"F7", 65},
    Entry{"F8", 66},
    Entry{"F9", 67},
    Entry{"F10", 68},
    Entry{"NumLock", 69},
    Entry{"ScrollLock", 70},
    Entry{"Numpad7", 71},
    Entry{"Numpad8", 72},
    Entry{"Numpad9", 73},
    Entry{"NumpadSubtract", 74},
    Entry{"Numpad4", 75},
    Entry{"Numpad5", 76},
    Entry{"Numpad6", 77},
    Entry{"NumpadAdd", 78},
    Entry{"Numpad1", 79},
    Entry{"Numpad2", 80},
    Entry{"Numpad3", 81},
    Entry{"Numpad0", 82},
    Entry{"NumpadDecimal", 83},
    Entry{"IntlBackslash", 86},
    Entry{"F11", 87},
    Entry{"F12", 88},
    Entry{"IntlRo", 89},
    Entry{"NumpadEnter", 96},
    Entry{"ControlRight", 97},
    Entry{"NumpadDivide", 98},
    Entry{"PrintScreen", 99},
    Entry{"AltRight", 100},
    Entry{"Home", 102},
    Entry{"ArrowUp", 103},
    Entry{"PageUp", 104},
    Entry{"ArrowLeft", 105},
    Entry{"ArrowRight", 106},
    Entry{"End", 107},
    Entry{"ArrowDown", 108},
    Entry{"PageDown", 109},
    Entry{"Insert", 110},
    Entry{"Delete", 111},
    Entry{"Pause", 119},
    Entry{"IntlYen", 124},
    Entry{"MetaLeft", 125},
    Entry{"MetaRight", 126},
    Entry{"ContextMenu", 127},
};

} // namespace

// The search is linear and compares names exactly and case-sensitively. For example "KeyQ" gives
// 16, while "keyq", an empty string or a name the page might add later all give 0.
int LinuxKeyCodeOfCodeName(std::string_view code)
{
    // The table is short and searched once per key event, so the linear search needs neither
    // sorting nor a map.
    for (const auto& [name, linuxCode] : kCodeNames)
        if (name == code)
            return linuxCode;
    // 0 is the agreed "not found" value because no entry uses it. Callers go on to build key codes
    // from it, and the page's key handler drops a key whose virtual key comes out 0.
    return 0;
}

} // namespace orva::host
