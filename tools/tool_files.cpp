/*
 * Command-line and whole-file helpers shared by the tools. Each failure prints one line on stderr
 * and becomes a false, empty or kExitFailure result for the caller to return.
 */
#include "tool_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace orva::tools
{

bool CheckUsage(int argc, OperandCount count, const char* program, const char* operands)
{
    // argc counts the program name, so Exactly(1) accepts argc 2 only.
    const int given = argc - 1;
    if (given >= count.fewest && given <= count.most)
        return true;
    std::fprintf(stderr, "usage: %s %s\n", program, operands);
    return false;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

bool SaveFile(const char* path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    // This is checked after close, so a failure to open, write or flush the file all show up in
    // fail().
    if (!out.fail())
        return true;
    std::fprintf(stderr, "%s: cannot write\n", path);
    return false;
}

int ReportFailure(const char* path, const std::string& error)
{
    std::fprintf(stderr, "%s: %s\n", path, error.c_str());
    return kExitFailure;
}

} // namespace orva::tools
