// CDialog: a box built from its template, run in the framework's modal loop
// with its owner disabled; its initialisation, centring, OK and Cancel, and
// the routing of the commands it does not handle.
#include "afx_state.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd),
      m_nIDHelp(nIDTemplate)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd),
      m_nIDHelp(IS_INTRESOURCE(lpszTemplateName)
                    ? LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName))
                    : 0)
{
}

CDialog::~CDialog() = default;

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (lpDialogTemplate == nullptr)
        return FALSE;
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd != nullptr)
        return -1; // running already
    HINSTANCE hInstance = AfxGetResourceHandle();
    LPCDLGTEMPLATE dialogTemplate = m_lpDialogTemplate;
    if (dialogTemplate == nullptr)
    {
        HRSRC found = m_lpszTemplateName != nullptr
                          ? ::FindResource(hInstance, m_lpszTemplateName, RT_DIALOG)
                          : nullptr;
        if (found == nullptr)
            return -1;
        dialogTemplate =
            static_cast<LPCDLGTEMPLATE>(::LockResource(::LoadResource(hInstance, found)));
        if (dialogTemplate == nullptr)
            return -1;
    }

    CWnd* ownerWnd = GetSafeOwner(m_pParentWnd);
    HWND owner = ownerWnd != nullptr ? ownerWnd->m_hWnd : nullptr;
    // The owner is disabled before the box exists, so the box is the window
    // activated, and its centring after initialisation applies.
    const bool disabledOwner =
        owner != nullptr && ::IsWindowEnabled(owner) && !::EnableWindow(owner, FALSE);

    m_nModalResult = -1;
    m_nFlags |= afx_detail::kContinueModal;
    afx_detail::ThreadState& state = afx_detail::State();
    CWnd* const outerInit = state.wndInit;
    state.wndInit = this;
    HWND hWnd = ::CreateDialogIndirectParam(hInstance, dialogTemplate, owner, &AfxDlgProc, 0);
    state.wndInit = outerInit;
    if (hWnd != nullptr && m_hWnd == hWnd && ContinueModal())
    {
        DWORD flags = MLF_SHOWONIDLE;
        if ((GetStyle() & DS_NOIDLEMSG) != 0)
            flags |= MLF_NOIDLEMSG;
        RunModalLoop(flags);
    }
    m_nFlags &= ~afx_detail::kContinueModal;

    // The owner comes back, and is made active, before the box goes: so the
    // owner, not some other window, is the one active afterwards.
    if (disabledOwner && ::IsWindow(owner))
        ::EnableWindow(owner, TRUE);
    if (owner != nullptr && ::IsWindow(owner) && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(owner);
    if (m_hWnd != nullptr)
    {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        DestroyWindow();
    }
    else if (hWnd != nullptr && ::IsWindow(hWnd))
        ::DestroyWindow(hWnd); // created, but never attached
    return m_nModalResult;
}

// A box in DoModal stays as it is until its loop ends, so that DoModal gives
// the activation back to the owner before hiding it; a modeless one is hidden.
void CDialog::EndDialog(int nResult)
{
    if ((m_nFlags & (afx_detail::kModalLoop | afx_detail::kContinueModal)) != 0)
        EndModalLoop(nResult);
    else
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    // A first push that fails (a control the exchange names is missing) ends
    // the box as one that could not be made.
    if (!UpdateData(FALSE))
    {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// The dialog manager's WM_INITDIALOG goes through its own procedure, which
// calls AfxDlgProc, which calls OnInitDialog; then the framework centres the
// box, unless its template or its initialisation placed it.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    RECT before;
    ::GetWindowRect(m_hWnd, &before);
    const DWORD styleBefore = GetStyle();
    const LRESULT result = Default();
    if (m_hWnd != nullptr && ShouldCenterAfterInit(before, styleBefore))
        CenterWindow();
    return result;
}

BOOL CDialog::ShouldCenterAfterInit(const RECT& before, DWORD styleBefore) const
{
    const DWORD style = GetStyle();
    if ((styleBefore & WS_VISIBLE) != 0 || (style & (WS_VISIBLE | WS_CHILD)) != 0)
        return FALSE;
    if ((style & (DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE)) != 0)
        return FALSE;
    RECT now;
    ::GetWindowRect(m_hWnd, &now);
    if (now.left != before.left || now.top != before.top)
        return FALSE;
    // A box with an owner is centred only while that owner is disabled for it.
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return owner == nullptr || !::IsWindowEnabled(owner);
}

LRESULT CDialog::OnCommandHelp(WPARAM, LPARAM lParam)
{
    if (lParam == 0 && m_nIDHelp != 0)
        lParam = static_cast<LPARAM>(HID_BASE_RESOURCE + m_nIDHelp);
    if (lParam == 0)
        return FALSE;
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(static_cast<DWORD_PTR>(lParam));
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Keys and clicks of this box and its controls go through the dialog
    // manager's keyboard interface (Tab, Enter, Escape, mnemonics).
    const bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                       (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    if (!input || m_hWnd == nullptr)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

// Commands (ids from 0x8000 below the system's) the box leaves go to its
// owner, then to the application.
BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (nCode != CN_COMMAND || nID < 0x8000 || nID >= 0xF000)
        return FALSE;
    CWnd* owner = GetParent();
    if (owner != nullptr && owner != this && owner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    // The box DoModal is creating becomes its object at its first message, so
    // everything from then on passes through the message map.
    afx_detail::ThreadState& state = afx_detail::State();
    if (state.wndInit != nullptr && CWnd::FromHandlePermanent(hWnd) == nullptr)
    {
        CWnd* pWnd = state.wndInit;
        state.wndInit = nullptr;
        pWnd->Subclass(hWnd);
    }
    if (message == WM_INITDIALOG)
        if (auto* pDialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd)))
            return pDialog->OnInitDialog();
    return FALSE;
}
