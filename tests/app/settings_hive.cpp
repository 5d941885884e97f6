/*
 * Builds the options key path and hive file text, takes the application name from the running
 * module, and reads one value of that key back.
 */
#include "settings_hive.h"

#include <filesystem>

namespace orva::test
{

std::string OptionsKeyOf(const std::string& application)
{
    return "Software\\ORVANUME\\" + application + "\\NUME_Options";
}

std::string SettingSection(const std::string& application, const std::string& valueLine)
{
    return "[HKEY_CURRENT_USER\\" + OptionsKeyOf(application) + "]\n" + valueLine + "\n\n";
}

std::string ThisApplicationName()
{
    char path[4096] = {};
    // The stem drops folder and extension, so ".../bin/numerika" gives "numerika".
    GetModuleFileNameA(nullptr, path, sizeof path);
    return std::filesystem::path(path).stem().string();
}

StoredSetting ReadSetting(const std::string& application, const char* entry)
{
    StoredSetting setting;
    HKEY key = nullptr;
    // With no key, keyExists stays false and type stays empty.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, OptionsKeyOf(application).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return setting;
    setting.keyExists = true;
    DWORD type = REG_NONE;
    BYTE data[64] = {};
    DWORD size = sizeof data;
    // A value longer than 64 bytes fails this query and leaves type empty. Otherwise size holds
    // the stored length, 4 for a DWORD.
    if (RegQueryValueExA(key, entry, nullptr, &type, data, &size) == ERROR_SUCCESS)
    {
        setting.type = type;
        setting.data.assign(reinterpret_cast<const char*>(data), size);
    }
    RegCloseKey(key);
    return setting;
}

} // namespace orva::test
