/*
 * Message maps and handlers of the test windows: controls that handle their own reflected
 * notifications, the owner-drawn key, a base and a derived main dialog whose maps chain, and the
 * box. The main dialog attaches its objects to the template's controls and creates its two keys in
 * OnInitDialog, logs each handler it reaches in calls for the tests to compare, and passes the
 * system menu's Box item to onBoxItem. The keys post private commands that the main dialog's
 * OnCommand records before the message maps are searched.
 */
#include "test_dialogs.h"

namespace orva::test
{

BEGIN_MESSAGE_MAP(CReflectingButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void CReflectingButton::OnClicked()
{
    // The log is optional; only the main dialog's constructor points it at a log, so a button
    // without one still handles its click, silently.
    if (calls != nullptr)
        calls->push_back("reflected to the button");
}

BEGIN_MESSAGE_MAP(CColoredStatic, CWnd)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CColoredStatic::CColoredStatic() : m_brush(::CreateSolidBrush(kStaticColor)) {}

CColoredStatic::~CColoredStatic()
{
    ::DeleteObject(m_brush);
}

// Reached through reflection: a brush returned here answers the parent's WM_CTLCOLORSTATIC, and
// the background colour is set to match it so the text cells are not painted another colour.
HBRUSH CColoredStatic::CtlColor(CDC* pDC, UINT)
{
    pDC->SetBkColor(kStaticColor);
    return m_brush;
}

LRESULT CTextCounter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT)
        ++setTextCount;
    // The count comes first, and the message is still passed on, so the text really changes.
    return CWnd::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(CKey, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CKey::OnClicked()
{
    // The key's number travels in lParam; the command is posted, so OnCommand runs later from the
    // queue, not inside the click.
    GetParent()->PostMessage(WM_COMMAND, ID_KEY_PRESSED, m_index);
}

void CKey::OnMouseMove(UINT nFlags, CPoint point)
{
    // The button's own handling runs before the report.
    CButton::OnMouseMove(nFlags, point);
    GetParent()->PostMessage(WM_COMMAND, ID_KEY_MOVED, m_index);
}

void CKey::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Every draw is logged before painting, so a test can look for an ODA_SELECT draw with
    // ODS_SELECTED set.
    draws.emplace_back(lpDrawItemStruct->itemAction, lpDrawItemStruct->itemState);
    const bool pressed = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    // The brush is made for each draw and deleted right after, so none is kept between draws.
    HBRUSH brush = ::CreateSolidBrush(pressed ? kPressedKeyColor : kKeyColor);
    ::FillRect(lpDrawItemStruct->hDC, &lpDrawItemStruct->rcItem, brush);
    ::DeleteObject(brush);
}

BEGIN_MESSAGE_MAP(CBaseDlg, CDialog)
ON_BN_CLICKED(IDC_BASE_ONLY, OnBaseOnly)
ON_BN_CLICKED(IDC_OVERRIDDEN, OnOverriddenInBase)
END_MESSAGE_MAP()

void CBaseDlg::OnBaseOnly()
{
    calls.push_back("base: Base");
}

void CBaseDlg::OnOverriddenInBase()
{
    calls.push_back("base: Override");
}

// This map is searched before CBaseDlg's, so IDC_OVERRIDDEN reaches OnOverriddenInDerived, while
// IDC_BASE_ONLY finds no entry here and falls through to the base map.
BEGIN_MESSAGE_MAP(CMainDlg, CBaseDlg)
ON_BN_CLICKED(IDC_OVERRIDDEN, OnOverriddenInDerived)
ON_BN_CLICKED(IDC_PLAIN, OnPlain)
ON_BN_CLICKED(IDC_REFLECTING, OnReflectingInParent)
ON_COMMAND(ID_UNKNOWN_PRIVATE, OnUnknownPrivate)
ON_WM_SYSCOMMAND()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CMainDlg::CMainDlg() : CBaseDlg(IDD_TEST_MAIN)
{
    // Only the reflecting button shares the dialog's log, so its entry and the parent's land in
    // one ordered list.
    m_reflecting.calls = &calls;
}

CMainDlg::~CMainDlg()
{
    if (m_dialogBrush != nullptr)
        ::DeleteObject(m_dialogBrush);
}

BOOL CMainDlg::OnInitDialog()
{
    // Read before the base initialisation, while the window still stands at the template's place;
    // the tests expect its top-left at (0, 0) here.
    GetWindowRect(&rectAtInit);
    CDialog::OnInitDialog();
    m_dialogBrush = ::CreateSolidBrush(kDialogColor);
    // Attaching the objects to the template's controls is what lets reflected notifications and
    // the text counter reach them.
    m_reflecting.SubclassDlgItem(IDC_REFLECTING, this);
    m_colored.SubclassDlgItem(IDC_COLORED, this);
    m_fieldCounter.SubclassDlgItem(IDC_FIELD, this);

    // IDM_BOX is 0x0020, whose low four bits are clear, so it survives the 0xFFF0 mask
    // OnSysCommand applies.
    CMenu* pSysMenu = GetSystemMenu(FALSE);
    pSysMenu->AppendMenu(MF_SEPARATOR);
    pSysMenu->AppendMenu(MF_STRING, IDM_BOX, "&Box...");

    for (int i = 0; i < 2; ++i)
    {
        m_keys[i].m_index = i;
        // Two 36 by 36 keys, the first at x 220, the second 40 further right at x 260.
        const CRect rect(220 + 40 * i, 100, 256 + 40 * i, 136);
        m_keys[i].Create("", BS_OWNERDRAW | WS_CHILD, rect, this, IDC_DRAWN + i);
        m_keys[i].ShowWindow(SW_SHOW);
    }
    return TRUE;
}

BOOL CMainDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The keys' commands stop here and never reach a message map; any other id, ID_UNKNOWN_PRIVATE
    // included, goes on to the maps.
    if (wParam == ID_KEY_PRESSED || wParam == ID_KEY_MOVED)
    {
        privateCommands.emplace_back(wParam, lParam);
        return TRUE;
    }
    return CBaseDlg::OnCommand(wParam, lParam);
}

void CMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FIELD, m_field);
    DDX_Check(pDX, IDC_CHECK, m_check);
}

void CMainDlg::OnOverriddenInDerived()
{
    calls.push_back("derived: Override");
}

void CMainDlg::OnPlain()
{
    calls.push_back("derived: Plain");
}

void CMainDlg::OnReflectingInParent()
{
    calls.push_back("derived: Reflect");
}

void CMainDlg::OnUnknownPrivate()
{
    calls.push_back("derived: unknown private command");
}

void CMainDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The low four bits of a system command id are masked off before comparing; without a hook
    // set, the item falls to the default handling like any other system command.
    if ((nID & 0xFFF0) == IDM_BOX && onBoxItem)
        onBoxItem();
    else
        CBaseDlg::OnSysCommand(nID, lParam);
}

HBRUSH CMainDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Every request is logged, including those a control then answers itself through reflection.
    ctlColorAsked.push_back(pWnd->m_hWnd == m_hWnd ? std::string("dialog")
                                                   : std::to_string(pWnd->GetDlgCtrlID()));
    // Only the dialog's own background gets the dialog brush; controls get the base answer.
    if (pWnd->m_hWnd == m_hWnd && m_dialogBrush != nullptr)
        return m_dialogBrush;
    return CBaseDlg::OnCtlColor(pDC, pWnd, nCtlColor);
}

BEGIN_MESSAGE_MAP(CBoxDlg, CDialog)
ON_BN_CLICKED(IDC_OPTION, OnOption)
END_MESSAGE_MAP()

void CBoxDlg::OnOption()
{
    if (onOption)
        onOption();
}

void CBoxDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDX_Check(pDX, IDC_OPTION, m_option);
    // Validation fails only when pulling values out of the controls, and only with refuseOption
    // set and the check box ticked.
    if (pDX->m_bSaveAndValidate && refuseOption && m_option == 1)
        pDX->Fail();
}

} // namespace orva::test
