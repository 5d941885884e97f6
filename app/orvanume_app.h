// The application object: reads the colour mode and the way of counting,
// runs the calculator dialog and stores the mode when the user changed it.
#pragma once

#include <afxwin.h>

class CORVANUMEApp : public CWinApp
{
public:
    CORVANUMEApp();
    virtual ~CORVANUMEApp();

    virtual BOOL InitInstance();

    DECLARE_MESSAGE_MAP()

private:
    int StoredMethod();
};

extern CORVANUMEApp theApp;
