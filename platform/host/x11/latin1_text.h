// Latin-1, the encoding of X's STRING type and of the window system's ANSI
// texts as far as titles need them, to and from UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace orva::host
{

std::string Utf8FromLatin1(std::string_view latin1);
// A character beyond Latin-1, or a broken sequence, becomes '?'.
std::string Latin1FromUtf8(std::string_view utf8);

} // namespace orva::host
