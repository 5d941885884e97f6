/*
 * Prints a diagnostic through kernel::SayLine at most once per cause and path for the life of the
 * process. A mutex-guarded static set records each pair, so concurrent callers never both print
 * it.
 */
#include "hive_report.h"

#include "kernel/program_lines.h"

#include <mutex>
#include <set>
#include <system_error>
#include <utility>

namespace orva::registry
{

void ReportOnce(std::string_view cause, std::string_view path, const std::string& line)
{
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>, std::less<>> said;
    std::lock_guard lock(mutex);
    if (!said.emplace(std::string(cause), std::string(path)).second)
        return;
    kernel::SayLine(line);
}

std::string ErrorText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

} // namespace orva::registry
