// CWnd's handlers of the messages that derived classes' maps name: each does
// what the window's own procedure does, so an override can call it first or
// last (CButton::OnMouseMove in a derived key, CDialog::OnSysCommand).
#include "afxwin.h"

void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}

HCURSOR CWnd::OnQueryDragIcon()
{
    return reinterpret_cast<HCURSOR>(Default());
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
