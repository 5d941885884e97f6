#include "tool_files.h"

#include "bitmap_files.h"

#include <cstdio>
#include <string>

namespace art
{

std::optional<ArtFile> load_text_art(const char* path)
{
    std::string text;
    if (!read_text_file(path, text))
    {
        std::fprintf(stderr, "%s: cannot read\n", path);
        return std::nullopt;
    }
    std::string error;
    auto file = parse_text_art(text, error);
    if (!file)
        report_failure(path, error);
    return file;
}

bool save_file(const char* path, std::span<const std::uint8_t> bytes)
{
    if (write_binary_file(path, bytes))
        return true;
    std::fprintf(stderr, "%s: cannot write\n", path);
    return false;
}

int report_failure(const char* path, const std::string& error)
{
    std::fprintf(stderr, "%s: %s\n", path, error.c_str());
    return 1;
}

} // namespace art
