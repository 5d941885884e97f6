// The application's settings: integers under
// HKEY_CURRENT_USER\Software\<registry key>\<application name>\<section>.
#include "afxwin.h"

namespace
{

// Every key below Software is made where missing, for reading and writing, and kept.
HKEY CreateForReadWrite(HKEY parent, LPCTSTR name)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (::RegCreateKeyEx(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                         nullptr, &key, &disposition) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

} // namespace

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    if (lpszRegistryKey == nullptr)
        return;
    m_strRegistryKey = lpszRegistryKey;
    m_pszRegistryKey = m_strRegistryKey;
}

// A string that does not load leaves the settings where they were rather than move them to
// a key with an empty name, which would put them straight under Software.
void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString name;
    if (name.LoadString(nIDRegistryKey))
        SetRegistryKey(name);
}

// Software itself is only opened, never made: a user whose registry lacks it, or who may
// not write it, gets no settings key at all.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszAppName == nullptr)
        return nullptr;
    HKEY software = nullptr;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, "software", 0, KEY_READ | KEY_WRITE, &software) !=
        ERROR_SUCCESS)
        return nullptr;
    HKEY app = nullptr;
    if (HKEY company = CreateForReadWrite(software, m_pszRegistryKey))
    {
        app = CreateForReadWrite(company, m_pszAppName);
        ::RegCloseKey(company);
    }
    ::RegCloseKey(software);
    return app;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    if (lpszSection == nullptr)
        return nullptr;
    HKEY app = GetAppRegistryKey();
    if (app == nullptr)
        return nullptr;
    HKEY section = CreateForReadWrite(app, lpszSection);
    ::RegCloseKey(app);
    return section;
}

// The value is read into four bytes whatever its type. Longer data does not fit
// (ERROR_MORE_DATA) and counts as absent, like every other failure. Shorter data reads as
// the bytes stored, zero-extended as a little-endian number: the call copies only the bytes
// the value holds (it reports their count) into a buffer that starts as zeros, which is
// also what a program reading into a zeroed DWORD gets on Windows.
//
// Without a registry key the framework would keep settings in an .INI file; the stand-in
// for the Windows API has no .INI file functions, so on every platform the default comes
// back instead.
UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == nullptr)
        return static_cast<UINT>(nDefault);
    HKEY section = GetSectionKey(lpszSection);
    if (section == nullptr)
        return static_cast<UINT>(nDefault);
    BYTE data[4] = {};
    DWORD size = sizeof data;
    const LSTATUS result = ::RegQueryValueEx(section, lpszEntry, nullptr, nullptr, data, &size);
    ::RegCloseKey(section);
    if (result != ERROR_SUCCESS)
        return static_cast<UINT>(nDefault);
    return static_cast<UINT>(data[0]) | static_cast<UINT>(data[1]) << 8 |
           static_cast<UINT>(data[2]) << 16 | static_cast<UINT>(data[3]) << 24;
}

// Stored as REG_DWORD, four bytes little-endian. Without a registry key, see GetProfileInt:
// nothing is written and the call fails.
BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == nullptr)
        return FALSE;
    HKEY section = GetSectionKey(lpszSection);
    if (section == nullptr)
        return FALSE;
    const auto value = static_cast<DWORD>(nValue);
    const BYTE data[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                          static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
    const LSTATUS result = ::RegSetValueEx(section, lpszEntry, 0, REG_DWORD, data, sizeof data);
    ::RegCloseKey(section);
    return result == ERROR_SUCCESS;
}
