// A framework program for the real Windows API: an application object whose
// InitInstance runs a dialog from a template in memory, with a message map,
// reflection, data exchange, a button, the system menu, a context menu from a
// menu template and a keyboard shortcut. It is built and linked against
// MinGW-w64's headers and libraries, so that every call the framework makes
// resolves there; it need not be run.
#include <afxwin.h>

namespace
{

constexpr int kKeyId = 100;
constexpr UINT kProbeCommand = 0x0010;

// A captioned popup dialog of 120 x 40 dialog units with no controls, laid
// out as DLGTEMPLATE followed by an empty menu, class and title.
struct ProbeTemplate
{
    DLGTEMPLATE head;
    WORD menu;
    WORD windowClass;
    WORD title;
};

alignas(4) const ProbeTemplate kTemplate = {
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 120, 40}, 0, 0, 0};

constexpr UINT kCopyCommand = 32771;
constexpr UINT kPasteCommand = 32772;

// A menu template with one popup: "&Copy\tCtrl+C" and a grayed "&Paste".
struct ProbeMenu
{
    MENUITEMTEMPLATEHEADER header;
    WORD popupOption;
    WCHAR popupText[1];
    WORD copyOption, copyId;
    WCHAR copyText[13];
    WORD pasteOption, pasteId;
    WCHAR pasteText[7];
};

const ProbeMenu kMenu = {{0, 0},
                         MF_POPUP | MF_END,
                         {0},
                         0,
                         kCopyCommand,
                         {'&', 'C', 'o', 'p', 'y', '\t', 'C', 't', 'r', 'l', '+', 'C', 0},
                         MF_GRAYED | MF_END,
                         kPasteCommand,
                         {'&', 'P', 'a', 's', 't', 'e', 0}};

class CProbeKey : public CButton
{
public:
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
    {
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        CRect rect(lpDrawItemStruct->rcItem);
        pDC->DrawFrameControl(&rect, DFC_BUTTON, DFCS_BUTTONPUSH);
    }

protected:
    afx_msg void OnClicked() { GetParent()->PostMessage(WM_COMMAND, 1000, 0); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) { CButton::OnMouseMove(nFlags, point); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeKey, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

class CProbeDlg : public CDialog
{
public:
    CProbeDlg() { InitModalIndirect(&kTemplate.head); }

    virtual ~CProbeDlg()
    {
        if (m_hAccel != nullptr)
            ::DestroyAcceleratorTable(m_hAccel);
    }

    CString m_text;
    int m_check = 0;
    CProbeKey m_key;

    virtual BOOL PreTranslateMessage(MSG* pMsg)
    {
        if (m_hAccel == nullptr)
        {
            ACCEL copy = {FVIRTKEY | FCONTROL, 'C', kCopyCommand};
            m_hAccel = ::CreateAcceleratorTable(&copy, 1);
        }
        if (m_hAccel != nullptr && ::TranslateAccelerator(m_hWnd, m_hAccel, pMsg))
            return TRUE;
        return CDialog::PreTranslateMessage(pMsg);
    }

protected:
    virtual BOOL OnInitDialog()
    {
        CDialog::OnInitDialog();
        if (CMenu* pSysMenu = GetSystemMenu(FALSE))
            pSysMenu->AppendMenu(MF_STRING, kProbeCommand, "&Probe");
        m_key.Create("", BS_OWNERDRAW | WS_CHILD, CRect(4, 4, 40, 40), this, kKeyId);
        m_key.ShowWindow(SW_SHOW);
        return TRUE;
    }
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam)
    {
        if (wParam == 1000)
            return TRUE;
        return CDialog::OnCommand(wParam, lParam);
    }
    virtual void DoDataExchange(CDataExchange* pDX)
    {
        CDialog::DoDataExchange(pDX);
        if (GetDlgItem(kKeyId) != nullptr)
        {
            DDX_Text(pDX, kKeyId, m_text);
            DDX_Check(pDX, kKeyId, m_check);
        }
    }

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam)
    {
        if ((nID & 0xFFF0) == kProbeCommand)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        else
            CDialog::OnSysCommand(nID, lParam);
    }
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(&rect);
        if (IsIconic())
            dc.DrawIcon(rect.Width() / 2, rect.Height() / 2, ::LoadIcon(nullptr, IDI_APPLICATION));
    }
    afx_msg HCURSOR OnQueryDragIcon() { return ::LoadCursor(nullptr, IDC_ARROW); }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    afx_msg void OnClear() { InvalidateRect(CRect(0, 0, 10, 10), TRUE); }
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos)
    {
        CMenu menu;
        if (!menu.LoadMenu(1) && !menu.LoadMenuIndirect(&kMenu))
            return;
        CMenu* pPopup = menu.GetSubMenu(0);
        if (pPopup == nullptr)
            return;
        pPopup->EnableMenuItem(kPasteCommand, MF_BYCOMMAND | (m_text.IsEmpty() ? MF_GRAYED : 0));
        pPopup->CheckMenuItem(kCopyCommand, MF_BYCOMMAND | MF_UNCHECKED);
        if (pos.x == -1 && pos.y == -1)
            pWnd->ClientToScreen(&pos);
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
    }
    afx_msg void OnCopy() { m_check = 1; }
    DECLARE_MESSAGE_MAP()

private:
    HACCEL m_hAccel = nullptr;
};

BEGIN_MESSAGE_MAP(CProbeDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_CTLCOLOR()
ON_BN_CLICKED(kKeyId, OnClear)
ON_WM_CONTEXTMENU()
ON_COMMAND(kCopyCommand, OnCopy)
END_MESSAGE_MAP()

class CProbeApp : public CWinApp
{
public:
    virtual BOOL InitInstance()
    {
        CProbeDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CProbeApp theApp AFX_INIT_APP;

} // namespace
