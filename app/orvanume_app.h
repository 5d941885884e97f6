// The application object: reads the colour mode, runs the calculator dialog
// and stores the mode when the user changed it.
#pragma once

#include <afxwin.h>

class CORVANUMEApp : public CWinApp
{
public:
    CORVANUMEApp();
    virtual ~CORVANUMEApp();

    virtual BOOL InitInstance();

    DECLARE_MESSAGE_MAP()
};

extern CORVANUMEApp theApp;
