// The calculator's one setting in a hive file: the text a test writes before
// a run, and the setting as the registry holds it afterwards.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace orva::test
{

// HKEY_CURRENT_USER\Software\ORVANUME\<application>\NUME_Options
std::string OptionsKeyOf(const std::string& application);

// The first line of a hive file, and its blank line.
inline const std::string kHiveHeader = "Windows Registry Editor Version 5.00\n\n";

// The application's options key holding one value line, such as
// "ColorMode"=dword:00000000, as a part of a hive file after its header.
std::string SettingSection(const std::string& application, const std::string& valueLine);

// A hive of that one key.
inline std::string HiveWithSetting(const std::string& application, const std::string& valueLine)
{
    return kHiveHeader + SettingSection(application, valueLine);
}

// The application name of the program running now: its file name without
// extension, as the framework takes it.
std::string ThisApplicationName();

struct StoredSetting
{
    bool keyExists = false;
    std::optional<DWORD> type; // nothing: no such value
    std::string data;          // its bytes
};

// The application's "ColorMode", or another value of its options key.
StoredSetting ReadSetting(const std::string& application, const char* entry = "ColorMode");

} // namespace orva::test
