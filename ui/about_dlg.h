// The About box: the program's name, the maker's notice and emblem, and the
// "Color" check box that chooses between the colour and the black strip.
#pragma once

#include <afxwin.h>

#include "resource.h"

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
    virtual ~CAboutDlg();

    enum
    {
        IDD = IDD_ABOUTBOX
    };

    int m_color; // the check box: 1 checked (colour strip), 0 unchecked

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    DECLARE_MESSAGE_MAP()
};
