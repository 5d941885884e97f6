#include "orvanume_app.h"

#include "calculator_settings.h"
#include "orvanume_dlg.h"

namespace
{
const int DEFAULT_COLOR_MODE = 1;
} // namespace

BEGIN_MESSAGE_MAP(CORVANUMEApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CORVANUMEApp::CORVANUMEApp() {}

CORVANUMEApp::~CORVANUMEApp() {}

// The one application object, built before the key labels and destroyed
// after them.
CORVANUMEApp theApp AFX_INIT_APP;

int CORVANUMEApp::StoredMethod()
{
    // Great for none, or for one out of range or of another type; such a
    // value stays as it is until the user chooses.
    HKEY hSection = GetSectionKey(OPTIONS_SECTION);
    if (hSection == NULL)
        return METHOD_GREAT;
    DWORD dwType = REG_NONE;
    DWORD dwMethod = 0;
    DWORD dwSize = sizeof dwMethod;
    const LONG lResult = ::RegQueryValueEx(hSection, METHOD_ENTRY, NULL, &dwType,
                                           reinterpret_cast<LPBYTE>(&dwMethod), &dwSize);
    ::RegCloseKey(hSection);
    if (lResult != ERROR_SUCCESS || dwType != REG_DWORD || dwSize != sizeof dwMethod ||
        dwMethod >= static_cast<DWORD>(METHOD_COUNT))
        return METHOD_GREAT;
    return static_cast<int>(dwMethod);
}

BOOL CORVANUMEApp::InitInstance()
{
    CORVANUMEDlg dlg;
    m_pMainWnd = &dlg;

    SetRegistryKey(REGISTRY_KEY);
    const int nStored = GetProfileInt(OPTIONS_SECTION, COLOR_MODE_ENTRY, DEFAULT_COLOR_MODE);
    dlg.m_colorMode = nStored == 1 ? 1 : 0;
    const int nStartMode = dlg.m_colorMode;
    dlg.m_method = StoredMethod(); // the dialog stores a new choice itself

    dlg.DoModal();

    if (dlg.m_colorMode != nStartMode)
        WriteProfileInt(OPTIONS_SECTION, COLOR_MODE_ENTRY, dlg.m_colorMode == 1 ? 1 : 0);

    // The dialog is gone when this returns; FALSE skips the message loop.
    return FALSE;
}
