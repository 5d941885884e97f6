// The lines the stand-in writes on standard error for the person running the
// program (a font that cannot be used, settings that cannot be stored): each
// begins with the program's name, as every line the program says does.
#pragma once

#include <string_view>

namespace orva::kernel
{

// The name the program was started by: the file name of its command, as
// the C library keeps it from argv[0].
std::string_view ProgramName();

// "<program name>: <line>" and a new line, in one write, so that lines from
// other threads or processes sharing the stream do not mix.
void SayLine(std::string_view line);

} // namespace orva::kernel
