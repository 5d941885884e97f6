// Conversion between UTF-16 and UTF-8, the desktop's encoding. Nothing is
// dropped and nothing fails: each invalid UTF-8 sequence (a stray byte, a
// truncated, overlong or surrogate encoding, a value past U+10FFFF) and each
// unpaired UTF-16 surrogate becomes U+FFFD, as MultiByteToWideChar and
// WideCharToMultiByte do with CP_UTF8 and no flags.
#pragma once

#include <string>
#include <string_view>

namespace orva::kernel
{

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

} // namespace orva::kernel
