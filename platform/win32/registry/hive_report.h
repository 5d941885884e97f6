// One line on standard error when the settings cannot be read or stored, or when a damaged
// hive had to be moved aside: said once per cause and file, so a program that keeps trying
// does not repeat itself. The registry calls still fail only through their return values.
#pragma once

#include <string>
#include <string_view>

namespace orva::registry
{

// Writes the line after the program's name (kernel::SayLine) unless a line for this cause and path
// has been written before.
void ReportOnce(std::string_view cause, std::string_view path, const std::string& line);

// The system's words for an errno value, for the lines above.
std::string ErrorText(int error);

} // namespace orva::registry
