// A hive of its own for each test: a fresh folder under the temporary directory, pointed to
// by the stand-in's environment variable, removed again at the end.
#pragma once

#include "registry/hive_store.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Each instance makes a new directory and points kHiveEnvironmentVariable at user.reg inside it.
// Copying is deleted because the destructor removes the folder and unsets the variable.
class TempHive
{
public:
    TempHive()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orva-hive-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, which is why a mutable string's data() is passed.
        m_folder = ::mkdtemp(pattern.data());
        // Only the name is set here; no file is created, so exists() stays false until something
        // writes one.
        m_path = (m_folder / "user.reg").string();
        ::setenv(orva::registry::kHiveEnvironmentVariable, m_path.c_str(), 1);
    }
    ~TempHive()
    {
        ::unsetenv(orva::registry::kHiveEnvironmentVariable);
        std::error_code error;
        // Permissions are set to owner_all first so remove_all can enter folders made with
        // restricted modes. Errors go into error so the destructor never throws.
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(m_folder, error);
    }
    TempHive(const TempHive&) = delete;
    TempHive& operator=(const TempHive&) = delete;

    const std::string& path() const { return m_path; }
    const std::filesystem::path& folder() const { return m_folder; }

    void write(const std::string& text) const
    {
        // The write truncates, so the file holds exactly text.
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string read() const
    {
        std::ifstream in(m_path, std::ios::binary);
        // On a file that cannot be opened, this returns an empty string.
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    bool exists() const { return std::filesystem::exists(m_path); }

private:
    std::filesystem::path m_folder;
    std::string m_path;
};
