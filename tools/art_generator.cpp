/*
 * Runs an art generator from start to finish. It checks the operand count, then loads and parses
 * the text art named first and passes it to the generator's maker. Finally it saves each produced
 * file to the paths that follow, in order. The first failure, whether reading, parsing, making or
 * saving, ends the run with an exit status.
 */
#include "art_generator.h"

#include "tool_files.h"

namespace orva::tools
{

int RunArtGenerator(const ArtGenerator& generator, int argc, char** argv)
{
    // The operands are the art plus one path per file, so a generator that makes 2 files needs 3
    // operands and reads argv[1] through argv[3].
    if (!CheckUsage(argc, Exactly(1 + generator.fileCount), generator.program, generator.operands))
        return kExitUsage;
    const std::optional<ArtFile> art = LoadTextArt(argv[1]);
    if (!art)
        return kExitFailure;
    std::vector<FileBytes> files;
    std::string error;
    if (!generator.make(*art, files, error))
        return ReportFailure(argv[1], error);
    // at() throws if the maker produced fewer than fileCount files; a failed save stops the loop,
    // and files already written stay written.
    for (int i = 0; i < generator.fileCount; ++i)
        if (!SaveFile(argv[2 + i], files.at(static_cast<std::size_t>(i))))
            return kExitFailure;
    return 0;
}

std::optional<ArtFile> LoadTextArt(const char* path)
{
    const std::optional<FileBytes> bytes = ReadFileBytes(path);
    if (!bytes)
    {
        ReportFailure(path, "cannot read");
        return std::nullopt;
    }
    std::string error;
    // The bytes become the text one byte per char, with no decoding.
    std::optional<ArtFile> art = ParseTextArt(std::string(bytes->begin(), bytes->end()), error);
    if (!art)
        ReportFailure(path, error);
    return art;
}

} // namespace orva::tools
