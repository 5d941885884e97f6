// Loading and saving the current user's hive as it grows: n values in one key (the case
// where looking each value up by a scan cost time in the square of n), at 1 000, 10 000
// and 100 000 values. "per_value" stays flat when the time grows in proportion to n;
// the fitted complexity is printed after each family.
//
//   build/bench/hive_parse_bench --benchmark_counters_tabular=true
#include "registry/hive_file.h"
#include "registry/hive_store.h"
#include "registry/winreg.h"
#include "winerror.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using namespace orva::registry;

std::string HiveOfValues(std::int64_t count)
{
    std::string text = std::string(kHiveHeader) + "\n\n[HKEY_CURRENT_USER\\Software\\Bench]\n";
    char line[64];
    for (std::int64_t i = 0; i < count; ++i)
    {
        std::snprintf(line, sizeof line, "\"Value%lld\"=dword:%08llx\n", static_cast<long long>(i),
                      static_cast<unsigned long long>(i));
        text += line;
    }
    return text;
}

void Report(benchmark::State& state)
{
    const auto values = static_cast<double>(state.range(0));
    state.SetComplexityN(state.range(0));
    state.counters["values"] = values;
    // Seconds per value, printed with its SI prefix (e.g. "150ns").
    state.counters["per_value"] = benchmark::Counter(
        values, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ParseHive(benchmark::State& state)
{
    const std::string text = HiveOfValues(state.range(0));
    for (auto _ : state)
    {
        auto root = ParseHive(text);
        if (!root)
            state.SkipWithError("the hive does not parse");
        benchmark::DoNotOptimize(root);
    }
    Report(state);
}

void BM_SerialiseHive(benchmark::State& state)
{
    const auto root = ParseHive(HiveOfValues(state.range(0)));
    for (auto _ : state)
    {
        std::string text = SerialiseHive(*root);
        benchmark::DoNotOptimize(text);
    }
    Report(state);
}

// What a program pays for one setting: open the key and read a value, the hive read from
// its file each time.
void BM_OpenAndQuery(benchmark::State& state)
{
    std::string folder = (std::filesystem::temp_directory_path() / "orva-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/user.reg";
    std::ofstream(path, std::ios::binary) << HiveOfValues(state.range(0));
    ::setenv(kHiveEnvironmentVariable, path.c_str(), 1);
    const std::string last = "Value" + std::to_string(state.range(0) - 1);
    for (auto _ : state)
    {
        HKEY key = nullptr;
        DWORD data = 0, size = sizeof data;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Bench", 0, KEY_READ, &key) !=
                ERROR_SUCCESS ||
            RegQueryValueExA(key, last.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&data),
                             &size) != ERROR_SUCCESS)
            state.SkipWithError("the value cannot be read");
        RegCloseKey(key);
        benchmark::DoNotOptimize(data);
    }
    Report(state);
    ::unsetenv(kHiveEnvironmentVariable);
    std::filesystem::remove_all(folder);
}

constexpr std::int64_t kSizes[] = {1000, 10000, 100000};

void Sizes(benchmark::internal::Benchmark* b)
{
    for (std::int64_t n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_ParseHive)->Apply(Sizes);
BENCHMARK(BM_SerialiseHive)->Apply(Sizes);
BENCHMARK(BM_OpenAndQuery)->Apply(Sizes);

} // namespace
