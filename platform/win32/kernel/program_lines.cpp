/*
 * Prefixes each line for standard error with the program's short name, or "program" when the C
 * library has none, and writes it in one call.
 */
#include "program_lines.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace orva::kernel
{

std::string_view ProgramName()
{
    const char* name = program_invocation_short_name;
    return name != nullptr && name[0] != '\0' ? name : "program";
}

void SayLine(std::string_view line)
{
    std::string text(ProgramName());
    text += ": ";
    text += line;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

} // namespace orva::kernel
