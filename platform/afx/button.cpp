// CButton: a "Button" window, and the owner drawing of BS_OWNERDRAW buttons,
// which the parent's WM_DRAWITEM reaches through reflection.
#include "afxwin.h"

CButton::~CButton() = default;

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const
{
    // BM_GETCHECK returns BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE (0, 1, 2).
    return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int nCheck)
{
    ::SendMessage(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

UINT CButton::GetState() const
{
    return static_cast<UINT>(::SendMessage(m_hWnd, BM_GETSTATE, 0, 0));
}

// The base class draws nothing; an owner-drawn button shows only what an override paints.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only WM_DRAWITEM is taken here; every other reflected notification goes on to CWnd.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // Both the result and the return value are TRUE, so the drawing counts as done by the button
    // itself.
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}
