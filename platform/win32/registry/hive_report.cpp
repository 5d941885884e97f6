#include "hive_report.h"

#include <cstdio>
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
    // One write, so that lines from threads or processes sharing the stream do not mix.
    const std::string text = "orva: " + line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::string ErrorText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

} // namespace orva::registry
