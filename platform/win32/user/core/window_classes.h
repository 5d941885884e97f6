// Window classes: the registered ones per module, the global ones and the
// system's predefined classes, found by name or atom.
#pragma once

#include "user/winuser.h"

#include <string>
#include <vector>

namespace orva::user
{

struct WindowClass
{
    std::string name; // empty for classes registered by integer atom
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    LPCSTR menuName = nullptr; // an integer resource or menuNameText
    std::string menuNameText;
    std::vector<BYTE> classExtra;
    bool system = false;
    int windows = 0;
};

// The class a window of `instance` gets for `name`: the module's own first,
// then global classes, then the system's. Null, with
// ERROR_CANNOT_FIND_WND_CLASS, when there is none.
WindowClass* FindClass(LPCSTR name, HINSTANCE instance);

} // namespace orva::user
