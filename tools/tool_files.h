// What every tool does around its own work: checking its command line, reading
// and writing whole files, and saying on stderr what went wrong, each in one
// form for all of them. The work itself is each tool's.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orva::tools
{

// A tool's exit status when its command line is not as it takes it, and when
// it fails otherwise.
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFailure = 1;

// How many operands (the arguments after the tool's name) a tool takes.
struct OperandCount
{
    int fewest = 0;
    int most = 0;
};

constexpr OperandCount Exactly(int count)
{
    return {count, count};
}

constexpr OperandCount AtLeast(int count)
{
    return {count, std::numeric_limits<int>::max()};
}

// Whether the command line holds `count` operands; if not, prints
// "usage: <program> <operands>" and the tool ends with kExitUsage.
bool CheckUsage(int argc, OperandCount count, const char* program, const char* operands);

// The whole file at `path`; nothing when it cannot be opened.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const char* path);

// Writes `bytes` to `path`; prints a message and returns false when it cannot.
bool SaveFile(const char* path, std::span<const std::uint8_t> bytes);

// Prints "path: error" and returns kExitFailure.
int ReportFailure(const char* path, const std::string& error);

} // namespace orva::tools
