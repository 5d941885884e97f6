/*
 * Split finds where the file name starts (after the last backslash or slash) and where its
 * extension starts. ModuleBaseName keeps the span between those two points, and HelpFilePath keeps
 * everything before the extension and adds ".HLP". Both treat a null path as empty.
 */
#include "app_names.h"

#include <string_view>

namespace afx_detail
{
namespace
{

// Where the file name starts, and where its extension (with the dot) starts.
struct PathParts
{
    std::size_t name;
    std::size_t extension;
};

PathParts Split(std::string_view path)
{
    const std::size_t separator = path.find_last_of("\\/");
    const std::size_t name = separator == std::string_view::npos ? 0 : separator + 1;
    const std::size_t dot = path.rfind('.');
    // A dot counts only after the name's first character, so C:\v1.2\App and dir\.cfg have no
    // extension, and the help path for C:\Apps\Paint.exe becomes C:\Apps\Paint.HLP.
    const std::size_t extension = dot != std::string_view::npos && dot > name ? dot : path.size();
    return {name, extension};
}

} // namespace

CString ModuleBaseName(LPCTSTR path)
{
    const std::string_view text = path != nullptr ? path : "";
    const PathParts parts = Split(text);
    const std::string_view name = text.substr(parts.name, parts.extension - parts.name);
    return CString(name.data(), static_cast<int>(name.size()));
}

CString HelpFilePath(LPCTSTR path)
{
    const std::string_view text = path != nullptr ? path : "";
    if (text.empty())
        return CString();
    const PathParts parts = Split(text);
    return CString(text.data(), static_cast<int>(parts.extension)) + ".HLP";
}

} // namespace afx_detail
