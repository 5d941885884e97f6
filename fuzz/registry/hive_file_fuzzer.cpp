// The hive parser on arbitrary bytes: it must refuse or accept without crashing, and what it
// accepts must survive being written and read again unchanged.
#include "registry/hive_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orva::registry;
    const auto first = ParseHive(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first)
        return 0;
    const std::string written = SerialiseHive(*first);
    const auto second = ParseHive(written);
    if (!second || *second != *first || SerialiseHive(*second) != written)
        std::abort();
    return 0;
}
