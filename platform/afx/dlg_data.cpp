// Dialog data exchange: UpdateData runs DoDataExchange in one direction; the
// DDX routines move one control's contents to or from one member.
#include "afx_state.h"

#include <string>

void AFXAPI AfxThrowUserException()
{
    // Thrown as a heap pointer; UpdateData catches it as CException* and frees it with Delete.
    throw new CUserException;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // A missing dialog window and a control ID with no child both end in Fail, which throws, so
    // callers never get a null HWND back.
    HWND control = m_pDlgWnd != nullptr ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    if (control == nullptr)
        Fail();
    // Recorded so that Fail can give focus back to the control whose exchange failed.
    m_idLastControl = static_cast<UINT>(nIDC);
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND control = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    // Focus moves only in the save direction; a failure while loading just throws.
    if (m_bSaveAndValidate && m_idLastControl != 0 && m_pDlgWnd != nullptr)
        if (HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, static_cast<int>(m_idLastControl)))
            ::SetFocus(control);
    AfxThrowUserException();
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    if (m_hWnd == nullptr)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    afx_detail::ThreadState& state = afx_detail::State();
    // The previous value is kept so that a nested UpdateData puts the outer one back when it
    // finishes.
    const HWND outerLockout = state.lockoutNotifyWindow;
    state.lockoutNotifyWindow = m_hWnd;
    BOOL ok = TRUE;
    try
    {
        DoDataExchange(&dx);
    }
    catch (CException* e)
    {
        // Fail's exception stops DoDataExchange at the failing control, so later members are not
        // exchanged, and the call reports FALSE.
        e->Delete();
        ok = FALSE;
    }
    state.lockoutNotifyWindow = outerLockout;
    return ok;
}

namespace
{

CString TextOf(HWND control)
{
    const int length = ::GetWindowTextLength(control);
    // Length plus one for the terminator: 5 characters give a 6-character buffer, and a negative
    // length still gives one.
    std::string buffer(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const int copied = ::GetWindowText(control, buffer.data(), static_cast<int>(buffer.size()));
    return CString(buffer.data(), copied > 0 ? copied : 0);
}

} // namespace

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = TextOf(control);
    else if (TextOf(control) != value)
        ::SetWindowText(control, value);
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(control, BM_GETCHECK, 0, 0));
    else
    {
        // Only 0, 1 and 2 are sent; any other value, say 5, is first reset to 0 in the member as
        // well.
        if (value < 0 || value > 2)
            value = 0;
        ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}
