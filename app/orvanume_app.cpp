#include "orvanume_app.h"

#include "orvanume_dlg.h"

namespace
{
const LPCTSTR REGISTRY_KEY = "ORVANUME";
const LPCTSTR OPTIONS_SECTION = "NUME_Options";
const LPCTSTR COLOR_MODE_ENTRY = "ColorMode";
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

BOOL CORVANUMEApp::InitInstance()
{
    CORVANUMEDlg dlg;
    m_pMainWnd = &dlg;

    SetRegistryKey(REGISTRY_KEY);
    const int nStored = GetProfileInt(OPTIONS_SECTION, COLOR_MODE_ENTRY, DEFAULT_COLOR_MODE);
    dlg.m_colorMode = nStored == 1 ? 1 : 0;
    const int nStartMode = dlg.m_colorMode;

    dlg.DoModal();

    if (dlg.m_colorMode != nStartMode)
        WriteProfileInt(OPTIONS_SECTION, COLOR_MODE_ENTRY, dlg.m_colorMode == 1 ? 1 : 0);

    // The dialog is gone when this returns; FALSE skips the message loop.
    return FALSE;
}
