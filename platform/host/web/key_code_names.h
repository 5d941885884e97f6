// The keyboard at the edge of the web host: a physical key as the page names
// it (KeyboardEvent.code, which names the key's place whatever the layout),
// turned into the Linux input code of the same place, so that the X host's
// key table gives its virtual key and set 1 scan code. Knows nothing of the
// browser, so the table is tested natively.
#pragma once

#include "key_codes.h"

#include <string_view>

namespace orva::host
{

// 0 for a name the table lacks.
int LinuxKeyCodeOfCodeName(std::string_view code);

// What the window system's key events carry for the key the page names.
inline KeyCodes KeyCodesOfCodeName(std::string_view code)
{
    return KeyCodesOf(LinuxKeyCodeOfCodeName(code));
}

} // namespace orva::host
