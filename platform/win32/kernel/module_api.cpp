// GetModuleHandle and GetModuleFileName: the running executable is the one
// module with a file; its path is the real one, so a renamed copy reports its
// own name.
#include "winbase.h"

#include "../winerror.h"
#include "module_registry.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{

std::string ExecutablePath()
{
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

bool SameAsciiNocase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y)
                      {
                          auto lower = [](char c)
                          { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
                          return lower(x) == lower(y);
                      });
}

} // namespace

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName)
{
    if (lpModuleName == nullptr)
        return orva::kernel::MainModule();
    // A name without an extension means ".dll"; a trailing point means none.
    std::string wanted = lpModuleName;
    const auto slash = wanted.find_last_of("\\/");
    const auto base = slash == std::string::npos ? 0 : slash + 1;
    if (wanted.find('.', base) == std::string::npos)
        wanted += ".dll";
    else if (wanted.back() == '.')
        wanted.pop_back();

    // With a folder the whole path must match, otherwise the file name.
    const std::string path = ExecutablePath();
    const std::string candidate =
        slash == std::string::npos ? std::filesystem::path(path).filename().string() : path;
    if (!candidate.empty() && SameAsciiNocase(candidate, wanted))
        return orva::kernel::MainModule();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize)
{
    if (hModule != nullptr && hModule != orva::kernel::MainModule())
    {
        // Resource-only modules are data files, which have no module file name.
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    const std::string path = ExecutablePath();
    if (path.empty())
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    if (lpFilename == nullptr && nSize != 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (nSize == 0)
    {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (path.size() >= nSize)
    {
        // Truncated to nSize characters with the terminating null among them.
        std::memcpy(lpFilename, path.data(), nSize - 1);
        lpFilename[nSize - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::memcpy(lpFilename, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}
