/*
 * Binds the About box's Color check box to m_color through dialog data exchange.
 */
#include "about_dlg.h"

CAboutDlg::CAboutDlg() : CDialog(CAboutDlg::IDD), m_color(0) {}

CAboutDlg::~CAboutDlg() {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_COLOR, m_color);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()
