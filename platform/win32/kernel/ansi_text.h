// Conversion between the UTF-16 text that resources store and the ANSI code
// page (Windows-1252) that the program's ANSI functions use. Characters the
// code page lacks become '?', as WideCharToMultiByte's default character.
#pragma once

#include <string>
#include <string_view>

namespace orva::kernel
{

std::string ToAnsi(std::u16string_view text);
std::u16string FromAnsi(std::string_view text);

} // namespace orva::kernel
