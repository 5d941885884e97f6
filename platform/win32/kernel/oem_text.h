// Conversion between UTF-16 and the OEM code page of the stand-in, 437 (the
// code page of U.S. English), which CF_OEMTEXT on the clipboard uses. Bytes
// below 0x80 are ASCII, controls included; characters the code page lacks
// become '?', as WideCharToMultiByte's default character.
#pragma once

#include <string>
#include <string_view>

namespace orva::kernel
{

std::string ToOem(std::u16string_view text);
std::u16string FromOem(std::string_view text);

} // namespace orva::kernel
