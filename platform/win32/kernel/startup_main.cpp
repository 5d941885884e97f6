// The start-up code of a program on the stand-in, in the C runtime's place:
// main puts the desktop's screen beneath the window system and hands the
// command line, without the program's name, to WinMain. Only executables
// link it (library `win32_startup`).
#include "../windows.h"

#include "host/desktop_host.h"
#include "program_lines.h"

#include <string>

namespace
{

// Arguments with spaces or quotes are quoted again, as a Windows command line
// writes them, so the program sees the line a user typed.
std::string CommandLine(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            line += ' ';
        const std::string argument = argv[i];
        if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
        {
            line += argument;
            continue;
        }
        line += '"';
        for (char c : argument)
        {
            if (c == '"')
                line += '\\';
            line += c;
        }
        line += '"';
    }
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    // Without a screen the program does not start, so a failed start leaves
    // nothing behind: not even the settings its first reading would create.
    if (!orva::host::StartDesktopHost(orva::kernel::ProgramName()))
        return 1;
    std::string line = CommandLine(argc, argv);
    const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, line.data(), SW_SHOWDEFAULT);
    // A program that could not show its windows has failed, whatever it returned.
    const bool failed = orva::host::DesktopHostFailed();
    orva::host::StopDesktopHost();
    return failed ? 1 : exitCode;
}
