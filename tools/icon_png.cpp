// Turns one image of the program's icon resource into a PNG for the desktop's
// icon theme. It reads the compiled resource file with the kernel's own
// readers, so the desktop shows the very icon the program carries:
//   icon_png <file.res> <icon group id> <size> <out.png>
#include "png_writer.h"
#include "tool_files.h"

#include "kernel/dib.h"
#include "kernel/icon_group.h"
#include "kernel/res_file.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using namespace orva::tools;

constexpr WORD kIconType = 3;       // RT_ICON
constexpr WORD kIconGroupType = 14; // RT_GROUP_ICON

const orva::kernel::ResEntry* FindEntry(const std::vector<orva::kernel::ResEntry>& entries,
                                        WORD type, WORD id)
{
    for (const auto& e : entries)
        if (e.type.IsOrdinal(type) && e.name.IsOrdinal(id))
            return &e;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (!CheckUsage(argc, Exactly(4), argv[0], "<file.res> <icon group id> <size> <out.png>"))
        return kExitUsage;
    const char* resPath = argv[1];
    const auto groupId = static_cast<WORD>(std::atoi(argv[2]));
    const int size = std::atoi(argv[3]);

    const auto file = ReadFileBytes(resPath);
    if (!file)
        return ReportFailure(resPath, "cannot be opened");
    const auto entries = orva::kernel::ParseResFile(*file);
    if (!entries)
        return ReportFailure(resPath, "is not a resource file");
    const orva::kernel::ResEntry* groupEntry = FindEntry(*entries, kIconGroupType, groupId);
    const auto group =
        groupEntry != nullptr ? orva::kernel::ParseIconGroup(groupEntry->data) : std::nullopt;
    if (!group)
        return ReportFailure(resPath, "has no icon " + std::to_string(groupId));
    const orva::kernel::IconGroupEntry* chosen = nullptr;
    for (const auto& e : *group)
        if (e.width == size && e.height == size &&
            (chosen == nullptr || e.bitCount > chosen->bitCount))
            chosen = &e;
    const orva::kernel::ResEntry* imageEntry =
        chosen != nullptr ? FindEntry(*entries, kIconType, chosen->id) : nullptr;
    const auto image =
        imageEntry != nullptr ? orva::kernel::ParseIconImage(imageEntry->data) : std::nullopt;
    if (!image)
        return ReportFailure(resPath, "has no " + std::to_string(size) + " x " +
                                          std::to_string(size) + " image in icon " +
                                          std::to_string(groupId));

    // Where the AND mask lets the screen through, the desktop sees nothing.
    std::vector<std::uint32_t> pixels;
    for (LONG y = 0; y < size; ++y)
        for (LONG x = 0; x < size; ++x)
        {
            if (image->MaskAt(x, y))
            {
                pixels.push_back(0);
                continue;
            }
            const COLORREF c = image->color.ColorAt(x, y); // 0x00BBGGRR
            pixels.push_back(0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) |
                             ((c >> 16) & 0xFFu));
        }
    return WritePng(argv[4], size, size, pixels, true) ? 0 : kExitFailure;
}
