// The clipboard's text: reading and making the global memory blocks of its
// three text formats, and the desktop's form of the same text. The clipboard
// itself (clipboard.cpp) decides when each is needed.
#pragma once

#include "user/winuser.h"

#include <optional>
#include <string>
#include <string_view>

namespace orva::user
{

// CF_TEXT (the ANSI code page, 1252), CF_OEMTEXT (the OEM code page, 437) or
// CF_UNICODETEXT (UTF-16LE).
bool IsTextFormat(UINT format);

// A text block's characters, up to its first NUL or its end, whichever comes
// first; nothing when `block` is no live memory object.
std::optional<std::u16string> ReadTextBlock(HGLOBAL block, UINT format);
// A new moveable block with `text` in `format` and a NUL after it; null, with
// the error GlobalAlloc set, when there is no memory.
HGLOBAL MakeTextBlock(std::u16string_view text, UINT format);

// The desktop's text is UTF-8 with lines ending in LF; the clipboard's ends
// its lines with CR LF, as its formats are documented. The desktop's text
// ends at a NUL as the clipboard's does.
std::u16string FromDesktopText(std::string_view utf8);
std::string ToDesktopText(std::u16string_view text);

} // namespace orva::user
